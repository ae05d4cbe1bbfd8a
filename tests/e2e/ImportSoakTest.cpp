// Importing under faults, through the real chain: 200 files from a camera that drops its
// connections at random points (inside the header block or the body) and now and then stops
// sending in the middle of a file. After every import that does not go through, the user's
// Cancel Import and a new import of the files still missing; the partial file of the last try is
// overwritten. Every file the chain moved past must be the camera's byte for byte, at most the
// file in progress may be partial, nothing outside the destination folder may change, and the
// process's memory must stay flat.
#include "ImportFixture.h"

#include "platform/net/HTTPSocket.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
#define OSTREL_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSTREL_SANITIZED
#endif
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr unsigned kSeed = 20160105;

// The heap in use: unlike the resident size it leaves out the stacks of the fake camera's
// connection threads, which stay until the camera stops.
long heapKiB() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// Yes to every overwrite question (the part of the try before), OK to anything else.
class OverwritingDesktop : public ScriptedDesktop {
public:
    int messageBox(const std::string& message, int buttons, const std::string& title) override {
        calls.push_back({"MsgBox", message, buttons, title});
        return message.find(" already exists.") != std::string::npos ? kAnswerYes : kAnswerOK;
    }
};

// Every file and folder outside the destination, with its size and time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
treeOutside(const fs::path& root, const fs::path& destination) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->path() == destination) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code error;
        tree[it->path().string()] = {it->is_regular_file() ? it->file_size() : 0,
                                     it->last_write_time(error)};
    }
    return tree;
}

class ImportSoak : public ImportFixture {
protected:
    enum class Fault { None, DropInHeader, DropInBody, Stall };

    // The reply of one try at a file: whole, or with a fault at a random point. For a stall,
    // `held` becomes the number of body bytes sent before it.
    static FakeReply replyFor(const CameraFile& f, Fault fault, std::mt19937& random,
                              std::size_t& held) {
        FakeReply reply;
        reply.headers = {{"Last-Modified", httpDate(f.modified)}};
        reply.body = f.bytes;
        reply.pieceSize = 16 * 1024;
        const std::size_t head = reply.bytes(false).size() - reply.body.size();
        const auto between = [&](std::size_t low, std::size_t high) {
            return std::uniform_int_distribution<std::size_t>(low, high)(random);
        };
        switch (fault) {
        case Fault::None:
            break;
        case Fault::DropInHeader:
            reply.closeAfter = between(0, head - 1);
            break;
        case Fault::DropInBody:
            reply.closeAfter = head + between(0, f.bytes.size() - 1);
            break;
        case Fault::Stall:
            held = between(1, f.bytes.size() - 1);
            reply.stallAfter = head + held;
            break;
        }
        return reply;
    }

    std::uintmax_t sizeOf(const std::string& name) const {
        std::error_code error;
        const auto size = fs::file_size(imported(name), error);
        return error ? 0 : size;
    }
};

TEST_F(ImportSoak, FaultsNeverLeaveAWrongFileBehind) {
    std::mt19937 random(kSeed);
    std::vector<CameraFile> files;
    for (int i = 1; i <= kFiles; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GOPR%04d.MP4", i);
        files.push_back({name,
                         std::uniform_int_distribution<std::size_t>(1, 160 * 1024)(random),
                         1420070400 + std::time_t(i) * 86400 * 3 / 2,
                         {}});
    }
    serveCamera(files);
    auto window = openListed();
    ASSERT_EQ(window->Listbox1().ListCount(), kFiles);

    auto previous = installDesktop(std::make_unique<OverwritingDesktop>());
    const fs::path destinationFolder = destination();
    const auto outsideBefore = treeOutside(m_home.path(), destinationFolder);
    const std::string base = m_camera.url(kFolder);
    const auto nameOf = [&](const std::string& url) {
        return url.substr(base.size());
    };

    std::map<Fault, int> injected;
    std::set<std::string> complete;
    int tries = 0;
    int mismatches = 0;
    int extraPartials = 0;
    std::vector<long> memory;
    while (static_cast<int>(complete.size()) < kFiles && tries < 500) {
        ++tries;
        // This try's answers: each file still missing whole or with a fault of its own.
        std::map<std::string, Fault> faults;
        std::map<std::string, std::size_t> heldAt;
        std::vector<std::string> remaining;
        for (const CameraFile& f : m_files) {
            if (complete.count(f.name)) {
                continue;
            }
            remaining.push_back(f.name);
            const int roll = std::uniform_int_distribution<int>(0, 99)(random);
            const Fault fault = roll < 3    ? Fault::DropInHeader
                                : roll < 9  ? Fault::DropInBody
                                : roll < 14 ? Fault::Stall
                                            : Fault::None;
            faults[f.name] = fault;
            m_camera.setReply(kFolder + f.name, replyFor(f, fault, random, heldAt[f.name]));
        }

        window->Listbox1().setListIndex(-1);
        select(*window, remaining);
        importStart(*window);

        // The try ends finished, stalled (a completion that does not count), dead (the request
        // failed and no event will come) or held by the camera in the middle of a file.
        ASSERT_TRUE(m_waiter.waitFor(
            [&] {
                auto progress = progressWindow();
                if (!progress) {
                    return importEnabled(*window);
                }
                if (!progress->DFlbl().Visible() || !window->TCPSocket2().IsBusy()) {
                    return true;
                }
                const std::string current = nameOf(window->Listbox3().Cell(0, 0));
                return faults[current] == Fault::Stall && sizeOf(current) == heldAt[current];
            },
            std::chrono::seconds(120)))
            << "try " << tries;

        const bool finished = !progressWindow();
        std::vector<std::string> queue;
        for (int row = 0; row < window->Listbox2().ListCount(); ++row) {
            queue.push_back(nameOf(window->Listbox2().Cell(row, 0)));
        }
        const std::string current = nameOf(window->Listbox3().Cell(0, 0));
        const auto at = std::find(queue.begin(), queue.end(), current);
        ASSERT_NE(at, queue.end()) << "try " << tries;
        // The chain moved past every row before the current one, and past the current one too
        // when it finished.
        const auto end = finished ? queue.end() : at;
        for (auto it = queue.begin(); it != end; ++it) {
            complete.insert(*it);
            const CameraFile& f = file(*it);
            if (sha256(contentOf(imported(*it))) != sha256(f.bytes) ||
                GetFolderItem(imported(*it))->CreationDate() !=
                    parseCameraDateText(cameraDateText(httpDate(f.modified)))) {
                ++mismatches;
                ADD_FAILURE() << *it << " reported complete but differs (try " << tries << ")";
            }
        }
        if (!finished) {
            EXPECT_NE(faults[current], Fault::None)
                << "try " << tries << " stopped at " << current << " without a fault";
            ++injected[faults[current]];
            clickCancelImport();
            ASSERT_FALSE(progressWindow());
            ASSERT_FALSE(window->TCPSocket2().IsBusy());
        }
        // At most the file in progress is partial; files not reached yet are absent.
        for (const auto& entry : fs::directory_iterator(destinationFolder)) {
            const std::string name = entry.path().filename().string();
            if (!complete.count(name) && !(!finished && name == current)) {
                ++extraPartials;
                ADD_FAILURE() << name << " is on disk, neither complete nor in progress";
            }
        }
        memory.push_back(heapKiB());
    }
    installDesktop(std::move(previous));

    EXPECT_EQ(static_cast<int>(complete.size()), kFiles);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(extraPartials, 0);
    EXPECT_EQ(treeOutside(m_home.path(), destinationFolder), outsideBefore)
        << "nothing outside the destination folder changed";
    for (const CameraFile& f : m_files) {
        EXPECT_EQ(sha256(contentOf(imported(f.name))), sha256(f.bytes)) << f.name;
    }
    // Memory: the median heap of the last quarter of the tries against that of the first.
    const auto median = [](std::vector<long> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0L : values[values.size() / 2];
    };
    const std::size_t quarter = std::max<std::size_t>(1, memory.size() / 4);
    const long first = median({memory.begin(), memory.begin() + long(quarter)});
    const long last = median({memory.end() - long(quarter), memory.end()});
    std::printf("soak: %d files, %d tries, faults injected: %d dropped in the header block, %d "
                "dropped in the body, %d stalls; %zu files reported complete, %d mismatches, %d "
                "partial files beside the current one; heap in use %ld KiB at the start, %ld KiB "
                "at the end\n",
                kFiles, tries, injected[Fault::DropInHeader], injected[Fault::DropInBody],
                injected[Fault::Stall], complete.size(), mismatches, extraPartials, first, last);
#ifndef OSTREL_SANITIZED
    // A leak of a file's worth per try would show; the test's own records of requests do not.
    // (A sanitizer keeps its own heap, so there memory is only reported.)
    EXPECT_LT(last - first, 4 * 1024);
#endif
}

} // namespace
