#pragma once

#include <string>
#include <string_view>

// Text encodings the system names. Texts are std::string; the encoding is the caller's
// knowledge, not carried by the string.
enum class TextEncoding { UTF8, WindowsANSI };

namespace Encodings {
inline constexpr TextEncoding UTF8 = TextEncoding::UTF8;
// Windows-1252.
inline constexpr TextEncoding WindowsANSI = TextEncoding::WindowsANSI;
} // namespace Encodings

// Labels bytes as text of `encoding` without converting anything: the bytes come back as they
// are. Bytes that are not valid UTF-8 are left for the display to show as it can.
std::string DefineEncoding(std::string_view bytes, TextEncoding encoding);

// `text` in `from` re-encoded as `to`. A character Windows-1252 cannot hold becomes "?"; the
// five bytes Windows-1252 leaves undefined map to the control characters of the same value, so
// any byte string survives a round trip through UTF-8.
std::string ConvertEncoding(std::string_view text, TextEncoding to,
                            TextEncoding from = TextEncoding::UTF8);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// Whether every character of the UTF-8 text `text` has a Windows-1252 byte.
bool fitsWindowsAnsi(std::string_view text);
