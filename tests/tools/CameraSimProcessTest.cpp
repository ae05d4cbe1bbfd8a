// camera-sim as tools/run-demo starts it: a script starts the application only once the
// simulator says it serves, and not at all when the simulator cannot take its address, since the
// application would then talk to whatever holds the port.
#include "CameraServer.h"
#include "platform/net/HTTPSocket.h"
#include "support/LoopbackAddress.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;

class CameraSimProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        dcim = fs::path(folder.path().toStdString()) / "DCIM";
        fs::create_directories(dcim / "100GOPRO");
        address = claimLoopbackAddress(
            claim, ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_FALSE(address.empty()) << "no free 127.0.0.N";
    }

    void TearDown() override {
        if (simulator.state() != QProcess::NotRunning) {
            simulator.kill();
            simulator.waitForFinished(30000);
        }
    }

    void start() {
        simulator.start(CAMERA_SIM,
                        {QString::fromStdString(address), QString::fromStdString(dcim.string())});
        ASSERT_TRUE(simulator.waitForStarted(30000)) << simulator.errorString().toStdString();
    }

    QTemporaryDir folder;
    fs::path dcim;
    LoopbackAddressClaim claim;
    std::string address;
    QProcess simulator;
};

TEST_F(CameraSimProcess, SaysItServesOnceItListens) {
    start();
    ASSERT_TRUE(simulator.waitForReadyRead(30000)) << "no line on stdout";
    const std::string line = simulator.readLine().toStdString();
    EXPECT_EQ(line.rfind("camera-sim: serving ", 0), 0u) << line;
    HTTPSocket socket;
    const std::string page = socket.Get("http://" + address + ":8080/videos/DCIM/", 30);
    EXPECT_EQ(socket.HTTPStatusCode(), 200) << "answered right after the line";
    EXPECT_NE(page.find("100GOPRO/"), std::string::npos);
}

// Another server on the address (the last demo's simulator, any program on 127.0.0.1:8080): the
// simulator ends with 1 and never says it serves.
TEST_F(CameraSimProcess, RefusesAnAddressAnotherServerHolds) {
    CameraServer holder(address, dcim);
    ASSERT_TRUE(holder.listen());
    start();
    ASSERT_TRUE(simulator.waitForFinished(30000)) << "still running on a held address";
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.exitCode(), 1);
    EXPECT_EQ(simulator.readAllStandardOutput().toStdString(), "");
    const std::string said = simulator.readAllStandardError().toStdString();
    EXPECT_NE(said.find(address + ":8080"), std::string::npos) << said;
}
} // namespace
