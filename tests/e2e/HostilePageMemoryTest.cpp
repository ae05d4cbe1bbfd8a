// A camera page as large and as strange as anyone answering in the camera's place likes: the
// application's peak resident memory stays bounded. An executable of its own, run as one process
// per case under CTest, so that no other test's memory counts.
#include "MainWindowFixture.h"
#include "ResidentMemory.h"

#include "camera-sim/CameraPages.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "shell/ostrelConnectRequests.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
// Without the limits, a 50 MB one-line description file peaked at 1.9 GB and a 250 MB listing
// page at 1.95 GB.
constexpr std::size_t kPeakLimit = 200 * kMiB;

enum class Page { Description, Listing, Folders };

struct HostileCase {
    const char* name;
    Page page;
    std::string head; // sent before the bulk
    std::string bulk;
    std::size_t bulkSize;
    bool refused; // larger than its page may be: shows nothing
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Just under a limit, with room for the head.
constexpr std::size_t under(std::int64_t limit) {
    return static_cast<std::size_t>(limit) - 100;
}

const HostileCase kCases[] = {
    {"description of one 50 MB line", Page::Description, "camera type:", "x", 50'000'000, true},
    {"description of one line up to its limit", Page::Description, "camera type:", "x",
     under(kDescriptionPageLimit), false},
    {"description of line ends only", Page::Description, "", "\r\n", under(kDescriptionPageLimit),
     false},
    {"listing page of 250 MB", Page::Listing, "", "link jpg\n", 250'000'000, true},
    {"listing page of line ends only", Page::Listing, "", "\n", under(HTTPSocket::kMaxPageInMemory),
     false},
    {"listing page of lone CR line ends", Page::Listing, "", "\r",
     under(HTTPSocket::kMaxPageInMemory), false},
    {"listing page of one file line", Page::Listing, "<a class=\"link\" href=\"A.jpg\">", "y",
     under(HTTPSocket::kMaxPageInMemory), false},
    {"folder list of 16 MB of folder lines", Page::Folders, "", "GOPRO/\n",
     under(HTTPSocket::kMaxPageInMemory), true},
    {"folder list of folder lines up to its limit", Page::Folders, "", "GOPRO/\n",
     under(kFolderListPageLimit), false},
};

class HostilePageMemory : public MainWindowFixture,
                          public testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePageMemory, PeakResidentMemoryStaysBounded) {
    const HostileCase& c = GetParam();
    const std::string paths[] = {"/videos/MISC/version.txt", "/videos/DCIM/100GOPRO/",
                                 "/videos/DCIM/"};
    m_camera.setReply(paths[0], page(versionText()));
    m_camera.setReply(paths[1], page(indexPage(paths[1], {})));
    m_camera.setReply(paths[2], page(indexPage(paths[2], {{"100GOPRO", true, 0, 1369000000}})));
    FakeReply hostile = page(c.head);
    hostile.bulk = c.bulk;
    hostile.bulkSize = c.bulkSize;
    m_camera.setReply(paths[static_cast<int>(c.page)], hostile);

    resetPeakMemory();
    auto window = open();
    // A page has been handled once its holder holds it, or it failed.
    const struct {
        HTTPSocket& socket;
        TextArea& holder;
    } pages[] = {{window->TCPSocket3(), window->TCPSocket3TA()},
                 {window->TCPSocket1(), window->TCPSocketTA()},
                 {window->TCPSocket4(), window->TextArea1()}};
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(std::begin(pages), std::end(pages), [](const auto& p) {
            return !p.holder.Text().empty() || p.socket.LastErrorCode() != 0;
        });
    })) << c.name;
    const std::size_t peak = statusBytes("VmHWM");
    std::printf("%s: peak resident memory %zu MiB\n", c.name, peak / kMiB);

    const auto& hostilePage = pages[static_cast<int>(c.page)];
    EXPECT_EQ(hostilePage.socket.LastErrorCode(), c.refused ? HTTPSocket::kBodyTooLarge : 0)
        << c.name;
    EXPECT_EQ(hostilePage.holder.Text().size(), c.refused ? 0 : c.head.size() + c.bulkSize)
        << c.name;
    if (c.page == Page::Description && !c.refused && !c.head.empty()) {
        EXPECT_EQ(window->MFIELDlbl().Text().size(), c.bulkSize) << c.name << ": kept whole";
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory aside on purpose.
    EXPECT_LT(peak, kPeakLimit) << c.name;
#endif
}

INSTANTIATE_TEST_SUITE_P(Camera, HostilePageMemory, testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
