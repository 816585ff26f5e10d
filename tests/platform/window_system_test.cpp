#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets or clears an environment variable for one test, restoring it after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// The video subsystem is not running here: the driver asked for decides
// (the first of a list), and a window system must be named. Only the
// question is asked: no box is shown.
TEST(WindowSystem, DialogsNeedAScreenAndAReachableWindowSystem) {
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        bool off;
        bool allowed;
    } cases[] = {
        {"offscreen", ":0", nullptr, false, false},
        {"dummy", nullptr, "wayland-0", false, false},
        {"offscreen,x11", ":0", nullptr, false, false},
        {"x11", nullptr, nullptr, false, false},
        {"x11", "", "", false, false},
        {nullptr, nullptr, nullptr, false, false},
        {"x11", ":0", nullptr, true, false},
        {"x11", ":0", nullptr, false, true},
        {"wayland", nullptr, "wayland-0", false, true},
        {"offscreenish", ":0", nullptr, false, true},
        {nullptr, ":0", nullptr, false, true},
    };
    for (const Case& c : cases) {
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        WindowSystem_SetDialogsOff(c.off);
        EXPECT_EQ(WindowSystem_DialogsAllowed(), c.allowed)
            << "driver " << (c.driver ? c.driver : "(none)") << ", DISPLAY " << (c.display ? c.display : "(none)")
            << ", WAYLAND_DISPLAY " << (c.wayland ? c.wayland : "(none)") << (c.off ? ", dialogs off" : "");
    }
    WindowSystem_SetDialogsOff(false);
}

// Without a screen the error box answers at once, with no choice made.
TEST(WindowSystem, ErrorBoxWithoutAScreenAnswersAtOnce) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv display("DISPLAY", ":99");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ErrorBox_Show("body", true), ErrorBoxChoice::None);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("No display: the error dialog answered with its default"),
              std::string::npos);
}

}  // namespace
