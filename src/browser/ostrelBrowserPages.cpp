#include "shell/ostrel.h"

// The camera's pages: the page receivers store each page in its text holder, whose text change
// runs the parser.

void ostrel::TCPSocketTA_TextChange(TextArea&) {}

void ostrel::TCPSocket1_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) {}

void ostrel::ComboBox1_TextChanged(ComboBox&) {}

void ostrel::TCPSocket3_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) {}

void ostrel::TCPSocket3TA_TextChange(TextArea&) {}

void ostrel::TextArea1_TextChange(TextArea&) {}

void ostrel::TCPSocket4_PageReceived(HTTPSocket&, const std::string&, int, const InternetHeaders&,
                                     const std::string&) {}

void ostrel::FVFIELDlbl_Open(Label&) {}
