// The desktop host with --window on a virtual X display of the test's own (Xvfb): the sample's
// title scene shows in the window, a mouse click on its spend button spends and saves the coins,
// and closing the window ends the run cleanly. Without a display, --window says so.
#include "CommandRun.h"
#include "HostProcess.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vorlap_test;

// True when the shell command ran to an exit status of 0.
bool succeeded(const std::string& command) { return runCommand(command).status == 0; }

// A window's place and size on the display.
struct Geometry {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The host's window: of the windows named "vorlap-host", the one of the surface's size.
bool findHostWindow(const VirtualDisplay& display, int width, int height, Geometry* found) {
    const CommandRun search = runCommand(display.run("xdotool search --name '^vorlap-host$'"));
    if (search.status != 0) return false;
    std::istringstream list(search.output);
    for (unsigned long id; list >> id;) {
        const CommandRun shell = runCommand(display.run("xdotool getwindowgeometry --shell " + std::to_string(id)));
        if (shell.status != 0) continue;
        Geometry g;
        g.id = id;
        std::istringstream lines(shell.output);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") g.x = value;
            if (key == "Y") g.y = value;
            if (key == "WIDTH") g.width = value;
            if (key == "HEIGHT") g.height = value;
        }
        if (g.width == width && g.height == height) {
            *found = g;
            return true;
        }
    }
    return false;
}

// Asks the window to close the way a window manager does when its close button is pressed: a
// WM_DELETE_WINDOW message of the WM_PROTOCOLS kind. Through libX11 itself (xdotool has no such
// command); the Xlib types are laid out here as its headers declare them on 64-bit Linux.
bool askWindowToClose(const VirtualDisplay& display, unsigned long window) {
    struct ClientMessage {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window;
        unsigned long messageType;
        int format;
        long data[5];
    };
    union Event {
        ClientMessage message;
        long pad[24];
    };
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (!x11) return false;
    auto openDisplay = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<int (*)(void*, unsigned long, int, long, Event*)>(dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
    auto closeDisplay = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (openDisplay && internAtom && sendEvent && flush && closeDisplay) {
        if (void* dpy = openDisplay(display.name().c_str())) {
            Event event{};
            event.message.type = 33; // ClientMessage
            event.message.window = window;
            event.message.messageType = internAtom(dpy, "WM_PROTOCOLS", 0);
            event.message.format = 32;
            event.message.data[0] = static_cast<long>(internAtom(dpy, "WM_DELETE_WINDOW", 0));
            sent = sendEvent(dpy, window, 0, 0, &event) != 0;
            flush(dpy);
            closeDisplay(dpy);
        }
    }
    dlclose(x11);
    return sent;
}

// A capture of the whole display in X's window dump format (xwd), read as 24-bit pixels.
class Capture {
public:
    bool read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (m_bytes.size() < 100) return false;
        const uint32_t headerSize = field(0), bitsPerPixel = field(11), colours = field(19);
        m_width = field(4);
        m_height = field(5);
        m_littleEndian = field(7) == 0;
        m_bytesPerLine = field(12);
        m_pixels = headerSize + colours * 12;
        return bitsPerPixel == 32 && m_pixels + std::size_t(m_bytesPerLine) * m_height <= m_bytes.size();
    }
    Rgb at(int x, int y) const {
        const unsigned char* p = &m_bytes[m_pixels + std::size_t(y) * m_bytesPerLine + std::size_t(x) * 4];
        const uint32_t v = m_littleEndian ? (p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24)
                                          : (uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
    }
    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }

private:
    // The header's 32-bit fields are big-endian.
    uint32_t field(int index) const {
        const unsigned char* p = &m_bytes[std::size_t(index) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    std::vector<unsigned char> m_bytes;
    uint32_t m_width = 0, m_height = 0, m_bytesPerLine = 0;
    std::size_t m_pixels = 0;
    bool m_littleEndian = true;
};

int32_t wordAt(const std::string& bytes, std::size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[offset + std::size_t(i)]);
    return static_cast<int32_t>(v);
}

TEST(HostWindow, ShowsTheTitleSceneTakesAClickOnTheSpendButtonAndEndsWhenClosed) {
    VirtualDisplay display(1280, 720);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    TempFolder out;
    const std::string pack =
        std::string("'") + VORLAP_PACKER + "' '" + VORLAP_SAMPLE + "' '" + out.at("pkg") + "' > /dev/null";
    ASSERT_EQ(std::system(pack.c_str()), 0) << pack;

    SpawnedHost host("--package '" + out.at("pkg") + "' --writable '" + out.at("writable") +
                         "' --size 1280x720 --window",
                     out.path(), "DISPLAY=" + display.name());
    ASSERT_TRUE(host.waitFor("title: 1000 coins and 20 gems", 60)) << host.output;
    Geometry window;
    for (int tries = 0; tries < 50 && !findHostWindow(display, 1280, 720, &window); ++tries) usleep(100 * 1000);
    ASSERT_NE(window.id, 0u) << "no 1280x720 window named vorlap-host";

    // The spend button sits 96 points under the centre of the 1137x640 design: 108 pixels under
    // the window's centre at 1.1258 pixels a point.
    const std::string click = "xdotool mousemove " + std::to_string(window.x + 640) + " " +
                              std::to_string(window.y + 468) + " click 1";
    ASSERT_TRUE(succeeded(display.run(click))) << click;
    ASSERT_TRUE(host.waitFor("title: spent 100 coins, 900 left and saved", 30)) << host.output;
    EXPECT_NE(host.output.find("touch began at 640.0,468.0"), std::string::npos) << host.output;
    const std::string save = out.read("writable/vorlap_qz_en.dat");
    ASSERT_EQ(save.size(), 2312u);
    EXPECT_EQ(wordAt(save, 8), 900) << "the coins, after the spend";

    // Keys: Enter, an arrow and Escape as Back reach the scene's key handlers; a drag is one
    // touch from where it began to where it ended.
    ASSERT_TRUE(succeeded(display.run("xdotool key Return key Left key Escape")));
    ASSERT_TRUE(host.waitFor("title: back pressed", 30)) << host.output;
    EXPECT_NE(host.output.find("title: enter pressed"), std::string::npos) << host.output;
    EXPECT_NE(host.output.find(": key 21 taken"), std::string::npos) << host.output;
    const std::string drag = "xdotool mousemove " + std::to_string(window.x + 300) + " " + std::to_string(window.y + 200) +
                             " mousedown 1 mousemove " + std::to_string(window.x + 340) + " " +
                             std::to_string(window.y + 230) + " mouseup 1";
    ASSERT_TRUE(succeeded(display.run(drag))) << drag;
    ASSERT_TRUE(host.waitFor("touch ended at 340.0,230.0", 30)) << host.output;
    EXPECT_NE(host.output.find("touch began at 300.0,200.0"), std::string::npos) << host.output;

    ASSERT_TRUE(succeeded(display.run("xwd -root -silent > '" + out.at("screen.xwd") + "'")));
    Capture capture;
    ASSERT_TRUE(capture.read(out.at("screen.xwd")));
    ASSERT_EQ(capture.width(), 1280u);
    const Rgb sky = capture.at(window.x + 1150, window.y + 250);
    EXPECT_GE(sky.b, 200) << "the title scene's sky";
    EXPECT_LT(sky.r, 150);
    const Rgb floor = capture.at(window.x + 640, window.y + 705);
    EXPECT_GT(floor.r, floor.b) << "the tile floor at the bottom";
    const Rgb button = capture.at(window.x + 540, window.y + 468);
    EXPECT_GT(button.g, button.r + 60) << "the green spend button";
    EXPECT_GT(button.g, button.b + 60);

    ASSERT_TRUE(askWindowToClose(display, window.id));
    EXPECT_EQ(host.finish(30), 0) << host.output;
    EXPECT_NE(host.output.find("host: the window was closed; ending the run"), std::string::npos) << host.output;
    EXPECT_NE(host.output.find("host: script host and engine shut down"), std::string::npos) << host.output;
    EXPECT_EQ(host.output.find("fatal error"), std::string::npos) << host.output;
}

TEST(HostWindow, WithoutADisplaySaysSoInOneLine) {
    TempFolder out;
    const struct {
        const char* environment;
        const char* said;
    } cases[] = {
        {"-u DISPLAY", "vorlap-host: --window needs a display, and DISPLAY is not set (on a machine without one, run "
                       "it under Xvfb)\n"},
        {"DISPLAY=:59999", "vorlap-host: --window cannot open a window on display :59999: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const HostRun run =
            runHost("--package '" + out.path() + "' --writable '" + out.at("w") + "' --window", c.environment);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output.rfind(c.said, 0), 0u) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line:\n" << run.output;
    }
}

// A --size beyond GL's limit is refused as on a headless run, before any window is opened: the
// window waits for init to say whether the size fits.
TEST(HostWindow, ASizeBeyondTheGLLimitIsRefusedBeforeTheWindowOpens) {
    VirtualDisplay display(1280, 720);
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/setup installs it)";
    TempFolder out;
    const HostRun run = runHost("--package '" + out.path() + "' --writable '" + out.at("w") +
                                    "' --window --frames 3 --size 100000x100000",
                                "DISPLAY=" + display.name());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("vorlap-host: --size 100000x100000 is larger than the GL limit of "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("--window cannot open"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("host: done after"), std::string::npos) << run.output;
}

} // namespace
