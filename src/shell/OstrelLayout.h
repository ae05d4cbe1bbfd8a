#pragma once

#include <string_view>

// The stored layout descriptions of the main window and of its controls. The four camera
// sockets share one description.
namespace OstrelLayout {
extern const std::string_view Window;
extern const std::string_view CameraSocket;
extern const std::string_view TCPSocketTA;
extern const std::string_view Listbox1;
extern const std::string_view ComboBox1;
extern const std::string_view GPMFlbl;
extern const std::string_view Canvas1;
extern const std::string_view SFFLTVTlbl;
extern const std::string_view Listbox2;
extern const std::string_view Listbox3;
extern const std::string_view TCPSocket3TA;
extern const std::string_view FIlbl;
extern const std::string_view TNFlbl;
extern const std::string_view TextArea1;
extern const std::string_view Canvas2;
extern const std::string_view FVFIELDlbl;
extern const std::string_view Label3;
extern const std::string_view SNFIELDlbl;
extern const std::string_view SNlbl;
extern const std::string_view MFIELDlbl;
extern const std::string_view Mlbl;
extern const std::string_view Toolbar11;
extern const std::string_view ImportLTF;
extern const std::string_view PlayPB;
} // namespace OstrelLayout
