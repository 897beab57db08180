#pragma once

#include "window/Wnd.h"
#include "window/WndExports.h"

#include <functional>
#include <vector>

// A concrete window for the tests: it has a parent, a visibility flag and records every message
// that reaches OnWndMsg; a test can give it a handler.
class TestWindow : public Wnd {
public:
    struct Received {
        unsigned msg;
        int wparam;
        int lparam;
        bool operator==(const Received& o) const { return msg == o.msg && wparam == o.wparam && lparam == o.lparam; }
    };

    explicit TestWindow(TestWindow* parent = nullptr) : m_parent(parent) {}
    ~TestWindow() override = default;

    int OnWndMsg(unsigned msg, int wparam, int lparam) override {
        received.push_back({msg, wparam, lparam});
        return handler ? handler(msg, wparam, lparam) : 0;
    }

    bool visible = true;
    std::vector<Received> received;
    std::function<int(unsigned, int, int)> handler;

protected:
    Wnd* GetParentWnd() const override { return m_parent; }
    void OnDefaultShow(bool show) override { visible = show; }

private:
    TestWindow* m_parent;
};

// Collects what WndPostMessage hands to the inner-queue sink.
struct PostedMessages {
    static std::vector<__INNER_MSG>& all() {
        static std::vector<__INNER_MSG> posted;
        return posted;
    }
    static int sink(const __INNER_MSG* msg) {
        all().push_back(*msg);
        return 0;
    }
};

// A fresh window layer for each test: a new handle table and timer manager.
class WindowLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ExtShutdown();
        PostedMessages::all().clear();
        WndSetInnerQueueSink(&PostedMessages::sink);
    }
    void TearDown() override {
        WndSetInnerQueueSink(nullptr);
        ExtShutdown();
    }
};
