/*
 * Formats the text the simulated camera server sends: HTTP dates and index dates from a time_t,
 * index sizes rounded into B, K, M or G, and whole XHTML pages for a directory index and a missing
 * path, plus the version file's text. Dates pass through utc(), which breaks a time into UTC
 * fields, and then through the fixed English name tables, so the output does not depend on the
 * process locale. indexPage calls indexDate and indexSize once for each file row.
 */
#include "CameraPages.h"

#include <array>
#include <cstdio>

namespace {
// Indexed by tm_wday, where 0 is Sunday; kMonths below is indexed by tm_mon, where 0 is January.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Uses the reentrant gmtime_r because dates are built on concurrent client threads; the fields are
// UTC whatever the local time zone.
std::tm utc(std::time_t time) {
    std::tm parts{};
    gmtime_r(&time, &parts);
    return parts;
}
} // namespace

std::string httpDate(std::time_t time) {
    // Written by hand: strftime's names follow the locale, HTTP's do not.
    const std::tm t = utc(time);
    // The usual output is 29 characters long and fits here with room to spare.
    char text[40];
    // tm_year counts from 1900, hence the addition.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[t.tm_wday],
                  t.tm_mday, kMonths[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string indexDate(std::time_t time) {
    const std::tm t = utc(time);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%s-%04d %02d:%02d", t.tm_mday, kMonths[t.tm_mon],
                  t.tm_year + 1900, t.tm_hour, t.tm_min);
    return text;
}

std::pair<std::string, std::string> indexSize(std::uint64_t bytes) {
    char text[32];
    if (bytes < 1024) {
        return {std::to_string(bytes), "B"};
    }
    // Kilobytes round to nearest by adding half a unit first: 194,560 bytes gives (194560 + 512) /
    // 1024 = 190.
    if (bytes < 1024 * 1024) {
        return {std::to_string((bytes + 512) / 1024), "K"};
    }
    // From 1 MiB on, the value is shown with one decimal: 412,330,176 bytes is below 2^30, so it
    // becomes "393.2" with unit "M"; from 2^30 on, it is divided by 2^30 and shown with unit "G".
    const char* unit = bytes < (std::uint64_t{1} << 30) ? "M" : "G";
    const double scaled = static_cast<double>(bytes) / (unit[0] == 'M' ? 1048576.0 : 1073741824.0);
    std::snprintf(text, sizeof text, "%.1f", scaled);
    return {text, unit};
}

std::string indexPage(const std::string& urlPath, const std::vector<IndexEntry>& entries) {
    std::string page =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
        "<head>\n"
        "\t<title>Index of " +
        urlPath +
        "</title>\n"
        "\t<link rel=\"stylesheet\" href=\"/style/dirlist.css\" type=\"text/css\" />\n"
        "</head>\n"
        "<body>\n"
        "<h2>Index of " +
        urlPath +
        "</h2>\n"
        "<div class=\"list\">\n"
        "<table summary=\"Directory Listing\" cellpadding=\"0\" cellspacing=\"0\">\n"
        "\t<thead>\n"
        "\t\t<tr>\n"
        "\t\t\t<th class=\"n\"><a href=\"?order=N\">Name</a></th>\n"
        "\t\t\t<th class=\"m\"><a href=\"?order=M\">Last Modified</a></th>\n"
        "\t\t\t<th class=\"s\"><a href=\"?order=S\">Size</a></th>\n"
        "\t\t</tr>\n"
        "\t</thead>\n"
        "\t<tbody>\n";
    // Rows follow the order of entries as given; this function neither sorts nor filters. Folders
    // show "-" with an empty unit in the size column.
    for (const IndexEntry& entry : entries) {
        // A folder's href ends in "/", its link text does not.
        const std::string href = entry.isFolder ? entry.name + "/" : entry.name;
        const auto [size, unit] =
            entry.isFolder ? std::pair<std::string, std::string>{"-", ""} : indexSize(entry.size);
        page += "\t\t<tr>\n"
                "\t\t\t<td class=\"n\">\n"
                "\t<a class=\"link\" href=\"" +
                href + "\">" + entry.name +
                "</a>\n"
                "\t\t\t</td>\n"
                "\t\t\t<td class=\"m\"><span class=\"date\">" +
                indexDate(entry.modified) +
                "</span></td>\n"
                "\t\t\t<td class=\"s\"><span class=\"size\">" +
                size + "</span><span class=\"unit\">" + unit +
                "</span></td>\n"
                "\t\t</tr>\n";
    }
    // Closes the table that the header opened; an empty entries vector still gives a complete page
    // with an empty tbody.
    page += "\t</tbody>\n"
            "</table>\n"
            "</div>\n"
            "<div class=\"foot\">camera-sim embedded web server</div>\n"
            "</body>\n"
            "</html>\n";
    return page;
}

std::string notFoundPage(const std::string& urlPath) {
    // The path is placed in the text as given; the server ends this body by closing the
    // connection.
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
           "<head>\n"
           "\t<title>404 - Not Found</title>\n"
           "</head>\n"
           "<body>\n"
           "\t<h1>404 - Not Found</h1>\n"
           "\t<p>The requested URL " +
           urlPath +
           " was not found on this server.</p>\n"
           "</body>\n"
           "</html>\n";
}

std::string versionText() {
    return "{\n"
           "\"info version\":\"1.1\",\n"
           "\"firmware version\":\"HD4.02.05.00.00\",\n"
           "\"wifi mac\":\"0a1b2c3d4e5f\",\n"
           "\"camera type\":\"HERO4 Black\",\n"
           "\"camera serial number\":\"C3141325123456\",\n"
           "}\n";
}
