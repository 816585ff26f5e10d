// Gamepad records and the slot table over SDL's controllers and joysticks.
#include "input/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ds/ds_helpers.h"
#include "input/gamepad_mapping.h"
#include "input/input.h"
#include "platform/console.h"
#include "platform/request_context.h"

namespace {

// Passed to AsyncEvent_PostMap with both the discovered and the lost event, so a game tells them
// apart by "event_type".
constexpr int kSystemAsyncEvent = 75;
// These size the arrays PollController fills as well as the controller pads themselves. SetValues
// copies by the pad's own counts, so the two must stay equal.
constexpr int kControllerButtons = 16, kControllerAxes = 4;
// Both the starting size of a joystick pad and the cap PollJoystick puts on what a device reports.
// Polling then shrinks the pad to the real counts.
constexpr int kJoystickButtons = 128, kJoystickAxes = 40;

// The slot table, the pads behind it and the SDL devices they read.
// Reset() closes every device and SDL's controller layer with them: the
// program quits SDL at its end, and a relaunch in the same process must
// start the layer again before it can see a device.
struct GamepadState {
    std::vector<CGamepad*> slots;  // borrowed from the owners below (null allowed)
    // These own the pads, while slots only points at them. Replacing a pad here means its slot
    // entry must be set again, as Gamepad_InitSlots does.
    std::unique_ptr<CGamepad> controllerPads[kGamepadControllerSlots];
    std::unique_ptr<CGamepad> joystickPads[kGamepadJoystickSlots];
    // True while this code holds its one start of the SDL subsystems, so that Reset quits them
    // exactly once.
    bool sdlStarted = false;
    // The SDL device behind each slot (null when none).
    SDL_GameController* controllers[kGamepadControllerSlots] = {};
    SDL_Joystick* joysticks[kGamepadJoystickSlots] = {};

    // Devices are closed before their subsystem quits, and the borrowed slot pointers go before
    // the pads they point to. The pads are destroyed without SetConnected(false), so a shutdown
    // posts no "gamepad lost" events.
    void Reset() {
        for (SDL_GameController*& c : controllers) {
            if (c) SDL_GameControllerClose(c);
            c = nullptr;
        }
        for (SDL_Joystick*& j : joysticks) {
            if (j) SDL_JoystickClose(j);
            j = nullptr;
        }
        slots.clear();
        for (auto& p : controllerPads) p.reset();
        for (auto& p : joystickPads) p.reset();
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        sdlStarted = false;
    }
};
GamepadState g_Pads;

// Two hex digits for each of the 16 GUID bytes, in stored order, give the 32-character key SetGUID
// hands to the mapping lookup. The buffer's third byte is for the terminator.
std::string GuidText(SDL_JoystickGUID guid) {
    std::string out;
    char hex[3];
    for (uint8_t byte : guid.data) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        out += hex;
    }
    return out;
}

void PostConnection(bool connected, int slot) {
    const int map = DSMap_CreateWithPairs(2, "event_type", 0, connected ? "gamepad discovered" : "gamepad lost",
                                          "pad_index", slot, nullptr);
    AsyncEvent_PostMap(map, kSystemAsyncEvent);
}

// Can be called repeatedly. SDL counts subsystem starts, so the flag keeps a second call from
// adding a start that Reset would not undo. After a failure the flag stays false and the next call
// tries again.
bool StartSdl() {
    if (g_Pads.sdlStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return false;
    g_Pads.sdlStarted = true;
    return true;
}

// SDL's instance id stays with a device for as long as it is connected, unlike its index in the
// device list, which shifts as others come and go. An empty slot gives -1.
SDL_JoystickID InstanceOf(int slot) {
    if (slot < kGamepadControllerSlots)
        return g_Pads.controllers[slot]
                   ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_Pads.controllers[slot]))
                   : -1;
    const int j = slot - kGamepadControllerSlots;
    return j < kGamepadJoystickSlots && g_Pads.joysticks[j] ? SDL_JoystickInstanceID(g_Pads.joysticks[j]) : -1;
}

bool DeviceIsOpen(SDL_JoystickID id) {
    for (int s = 0; s < kGamepadControllerSlots + kGamepadJoystickSlots; ++s)
        if (InstanceOf(s) == id) return true;
    return false;
}

// Gives each device that is not yet open the first free slot of its kind. Slots must already point
// at their pads, because SetConnected looks the pad up in the table for the event's "pad_index". A
// device that finds no free slot or fails to open is left alone and gets another chance at the
// next rescan.
void OpenNewDevices() {
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // The negative test has to come first: empty slots also report -1, so DeviceIsOpen would
        // take an invalid id for an open device.
        if (id < 0 || DeviceIsOpen(id)) continue;
        if (SDL_IsGameController(i)) {
            for (int s = 0; s < kGamepadControllerSlots; ++s) {
                if (g_Pads.controllers[s]) continue;
                g_Pads.controllers[s] = SDL_GameControllerOpen(i);
                // The slot stays null after a failed open, so it remains free for another device.
                if (!g_Pads.controllers[s]) break;
                CGamepad* pad = g_Pads.controllerPads[s].get();
                const char* name = SDL_GameControllerName(g_Pads.controllers[s]);
                pad->SetDescription(name ? name : "XInput STANDARD GAMEPAD");
                pad->SetConnected(true);
                break;
            }
            // A game controller never falls through to the joystick slots, even when all four
            // controller slots are taken. Otherwise one device could turn up under either
            // numbering.
            continue;
        }
        if (IO_Config().noDirectInput) continue;
        for (int j = 0; j < kGamepadJoystickSlots; ++j) {
            if (g_Pads.joysticks[j]) continue;
            g_Pads.joysticks[j] = SDL_JoystickOpen(i);
            if (!g_Pads.joysticks[j]) break;
            CGamepad* pad = g_Pads.joystickPads[j].get();
            // The GUID goes first because it selects the mapping, and a mapping's name is
            // preferred over SDL's for the description. The pad is not marked connected here: the
            // first PollJoystick does that once the pad has its real button and axis counts.
            pad->SetGUID(GuidText(SDL_JoystickGetGUID(g_Pads.joysticks[j])));
            const char* name = SDL_JoystickName(g_Pads.joysticks[j]);
            pad->SetDescription(pad->Mapping() ? pad->Mapping()->name.c_str() : name ? name : "");
            break;
        }
    }
}

// Frees the slot of each device SDL no longer finds attached. SetConnected(false) posts "gamepad
// lost" and zeroes the readings. The pad object itself stays, so pointers to it remain valid and
// the slot can take a new device.
void CloseRemovedDevices() {
    for (int s = 0; s < kGamepadControllerSlots; ++s) {
        if (!g_Pads.controllers[s] || SDL_GameControllerGetAttached(g_Pads.controllers[s])) continue;
        SDL_GameControllerClose(g_Pads.controllers[s]);
        g_Pads.controllers[s] = nullptr;
        g_Pads.controllerPads[s]->SetDescription("");
        g_Pads.controllerPads[s]->SetConnected(false);
    }
    for (int j = 0; j < kGamepadJoystickSlots; ++j) {
        if (!g_Pads.joysticks[j] || SDL_JoystickGetAttached(g_Pads.joysticks[j])) continue;
        SDL_JoystickClose(g_Pads.joysticks[j]);
        g_Pads.joysticks[j] = nullptr;
        g_Pads.joystickPads[j]->SetDescription("");
        g_Pads.joystickPads[j]->SetConnected(false);
    }
}

// Dividing by 32768 maps the full range without overshoot: -32768 becomes exactly -1 and 32767
// about 0.99997.
float Axis(int16_t v) { return static_cast<float>(v) / 32768.0f; }

// Reads one controller into the fixed 16-button, 4-axis layout and then sends its vibration. The
// order of the button list is what kRaw in Gamepad_ButtonIndex refers to, so a change here needs
// the same change there.
void PollController(int s) {
    SDL_GameController* c = g_Pads.controllers[s];
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) ? 1.0f : 0.0f; };
    // A fully pulled trigger reads 32767, which shifts down to 255 and gives 255 / 256, about
    // 0.996. Triggers are thus analogue buttons that ButtonDown compares with the threshold like
    // any other.
    float buttons[kControllerButtons] = {
        button(SDL_CONTROLLER_BUTTON_DPAD_UP),
        button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
        button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
        button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
        button(SDL_CONTROLLER_BUTTON_START),
        button(SDL_CONTROLLER_BUTTON_BACK),
        button(SDL_CONTROLLER_BUTTON_LEFTSTICK),
        button(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
        button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
        button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
        // Triggers 0..32767 as the 0..255 reading / 256.
        static_cast<float>(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >> 7) / 256.0f,
        static_cast<float>(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >> 7) / 256.0f,
        button(SDL_CONTROLLER_BUTTON_A),
        button(SDL_CONTROLLER_BUTTON_B),
        button(SDL_CONTROLLER_BUTTON_X),
        button(SDL_CONTROLLER_BUTTON_Y),
    };
    // The stick's y grows upwards here, as the pad reports it natively.
    auto up = [](int16_t v) { return -static_cast<float>(std::max<int>(v, -32767)) / 32768.0f; };
    // SDL's y grows downwards, so both y axes are negated. Limiting -32768 to -32767 first keeps
    // the result just under 1, in line with the positive end of the x axes.
    const float axes[kControllerAxes] = {
        Axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
        up(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)),
        Axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX)),
        up(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY)),
    };
    CGamepad* pad = g_Pads.controllerPads[s].get();
    pad->SetValues(buttons, axes);
    // Each rumble lasts only 100 ms and is renewed by every poll, so vibration dies away by itself
    // if polling stops. SetVibration keeps both strengths in 0..1, which makes the product fit 16
    // bits.
    SDL_GameControllerRumble(c, static_cast<uint16_t>(pad->VibrationLeft() * 65535.0f),
                             static_cast<uint16_t>(pad->VibrationRight() * 65535.0f), 100);
}

// Reads one binding as a button value: kind 2 is a button, 1 an axis, 3 a hat direction. An index
// the device does not have gives 0. Only buttons are marked as used, so an axis bound to a button
// still appears among the extra axes PollJoystick appends.
float MappedButton(const GamepadBinding& b, const std::vector<float>& buttons, const std::vector<float>& axes,
                   const std::vector<int32_t>& hats, std::vector<bool>& usedButtons) {
    switch (b.kind) {
        case 2:
            if (b.index < 0 || b.index >= static_cast<int>(buttons.size())) return 0;
            usedButtons[b.index] = true;
            return buttons[b.index];
        case 1:
            if (b.index < 0 || b.index >= static_cast<int>(axes.size())) return 0;
            // Shifts an axis from -1..1 to 0..1, so a trigger resting at -1 reads 0 and one at 0.5
            // reads 0.75.
            return (axes[b.index] + 1.0f) * 0.5f;
        case 3:
            if (b.index < 0 || b.index >= static_cast<int>(hats.size())) return 0;
            return (hats[b.index] & b.hatMask) ? 1.0f : 0.0f;
        default:
            return 0;
    }
}

// The axis counterpart of MappedButton. An axis passes through with its sign, while a button or
// hat bound to an axis can give only 0 or a positive value. Only axes are marked as used.
float MappedAxis(const GamepadBinding& b, const std::vector<float>& buttons, const std::vector<float>& axes,
                 const std::vector<int32_t>& hats, std::vector<bool>& usedAxes) {
    switch (b.kind) {
        case 1:
            if (b.index < 0 || b.index >= static_cast<int>(axes.size())) return 0;
            usedAxes[b.index] = true;
            return axes[b.index];
        case 2:
            if (b.index < 0 || b.index >= static_cast<int>(buttons.size())) return 0;
            return buttons[b.index];
        case 3:
            if (b.index < 0 || b.index >= static_cast<int>(hats.size())) return 0;
            return (hats[b.index] & b.hatMask) ? 1.0f : 0.0f;
        default:
            return 0;
    }
}

// Reads a joystick raw, then either stores it as it is or rearranges it through the pad's mapping.
// The pad is resized before its values are set, since SetValues copies as many entries as the
// pad's counts say.
void PollJoystick(int j) {
    SDL_Joystick* joy = g_Pads.joysticks[j];
    CGamepad* pad = g_Pads.joystickPads[j].get();
    const int nb = std::min(SDL_JoystickNumButtons(joy), kJoystickButtons);
    const int na = std::min(SDL_JoystickNumAxes(joy), kJoystickAxes);
    const int nh = std::min(SDL_JoystickNumHats(joy), 4);
    // SDL returns a negative count on error, which would turn into a huge vector size without the
    // max.
    std::vector<float> buttons(std::max(nb, 0)), axes(std::max(na, 0));
    std::vector<int32_t> hats(std::max(nh, 0));
    for (int i = 0; i < nb; ++i) buttons[i] = SDL_JoystickGetButton(joy, i) ? 1.0f : 0.0f;
    for (int i = 0; i < na; ++i) axes[i] = Axis(SDL_JoystickGetAxis(joy, i));
    for (int i = 0; i < nh; ++i) hats[i] = SDL_JoystickGetHat(joy, i) & 0x0F;  // same bits: up 1 right 2 down 4 left 8
    // Fetched on every poll, so setting or removing a mapping takes effect at the next one.
    const GamepadMapping* m = pad->Mapping();
    if (!m) {
        pad->ResizeWithHats(nb, na, nh);
        pad->SetValuesWithHats(buttons.data(), axes.data(), hats.data());
    } else {
        std::vector<bool> usedButtons(buttons.size()), usedAxes(axes.size());
        std::vector<float> outButtons, outAxes;
        // Bindings 0..15 become buttons 0..15 and binding 20 becomes button 16, while bindings
        // 16..19 become axes 0..3. An unbound entry still adds a 0, so the standard positions
        // never shift.
        for (int e = 0; e < 16; ++e)
            outButtons.push_back(MappedButton(m->bindings[e], buttons, axes, hats, usedButtons));
        outButtons.push_back(MappedButton(m->bindings[20], buttons, axes, hats, usedButtons));
        for (int e = 16; e < 20; ++e) outAxes.push_back(MappedAxis(m->bindings[e], buttons, axes, hats, usedAxes));
        // Whatever no binding claimed follows the standard entries, so no input is lost. With 12
        // device buttons of which 10 are bound, the pad ends up with 17 + 2 = 19 buttons.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (!usedButtons[i]) outButtons.push_back(buttons[i]);
        for (size_t i = 0; i < axes.size(); ++i)
            if (!usedAxes[i]) outAxes.push_back(axes[i]);
        pad->Resize(static_cast<int>(outButtons.size()), static_cast<int>(outAxes.size()));
        pad->SetValues(outButtons.data(), outAxes.data());
    }
    // Posts "gamepad discovered" on the first poll only, as SetConnected ignores a repeated state.
    pad->SetConnected(true);
}

}  // namespace

// ---- CGamepad -----------------------------------------------------------------------

CGamepad::CGamepad(int buttons, int axes)
    : buttonCount_(buttons),
      axisCount_(axes),
      buttonsPrevious_(buttons),
      buttons_(buttons),
      axes_(axes),
      axesPrevious_(axes) {}

CGamepad::~CGamepad() = default;

// Previous readings are zeroed together with the current ones, so a button held while the pad is
// lost does not count as released afterwards.
void CGamepad::ClearValues() {
    for (auto* v : {&buttonsPrevious_, &buttons_, &axes_, &axesPrevious_}) std::fill(v->begin(), v->end(), 0.0f);
    std::fill(hats_.begin(), hats_.end(), 0);
    std::fill(hatsPrevious_.begin(), hatsPrevious_.end(), 0);
}

// The event goes out only when the state changes, but every call with false clears the readings.
void CGamepad::SetConnected(bool flag) {
    if (flag != connected_) {
        connected_ = flag;
        PostConnection(flag, Gamepad_SlotOf(this));
    }
    if (!connected_) ClearValues();
}

void CGamepad::SetDescription(const char* text) {
    if (!text) return;
    // One byte stays for the terminator: a long name is cut, never left open.
    std::snprintf(description_, sizeof description_, "%s", text);
}

// Discards a mapping set by hand in favour of the database's entry for this GUID. With no entry
// the pad is read raw.
void CGamepad::SetGUID(const std::string& guidText) {
    ownMapping_.reset();
    guid_ = guidText;
    sharedMapping_ = Mapping_FindForGUID(guidText);
}

void CGamepad::SetMapping(std::unique_ptr<GamepadMapping> own) {
    ownMapping_ = std::move(own);
    sharedMapping_ = nullptr;
}

// The pad only borrows this mapping, so it must outlive the pad's use of it. SetMapping, by
// contrast, takes ownership.
void CGamepad::SetSharedMapping(const GamepadMapping* shared) {
    ownMapping_.reset();
    sharedMapping_ = shared;
}

// The GUID is kept, but the lookup runs only in SetGUID, so the pad stays raw until a mapping is
// set or its device is opened again.
void CGamepad::RemoveMapping() {
    ownMapping_.reset();
    sharedMapping_ = nullptr;
}

const GamepadMapping* CGamepad::Mapping() const { return ownMapping_ ? ownMapping_.get() : sharedMapping_; }

std::string CGamepad::GetMappingString() const {
    const GamepadMapping* m = Mapping();
    return m ? Mapping_ToString(*m) : std::string();
}

// An index the pad does not have reads 0, the same as a centred hat.
int32_t CGamepad::HatValue(int i) const {
    return i >= 0 && i < hatCount_ && i < static_cast<int>(hats_.size()) ? hats_[i] : 0;
}

// Strips the flag bits to get the axis number, then reports only the chosen half of the axis, as a
// positive value. With a dead zone of 0.2 and axis 1 at -0.8, code 0x3001 gives 0.8 and code
// 0x1001 gives 0. Unlike AxisValue, the result is not rescaled past the dead zone.
float CGamepad::AxisAsButton(int code, const std::vector<float>& axes) const {
    const int i = code & ~(0x1000 | 0x2000 | 0x4000);
    // An axis the pad does not have reads as centred.
    if (i < 0 || i >= axisCount_ || i >= static_cast<int>(axes.size())) return 0;
    const float v = axes[i], d = deadZone;
    if (code & 0x2000) return v < -d ? std::fabs(v) : 0.0f;
    return v > d ? v : 0.0f;
}

// Shared by the four button queries. It returns false and leaves both outputs untouched for a
// negative code or a button the pad lacks, while an axis code always succeeds, with a missing axis
// reading 0.
bool CGamepad::ValueNowAndBefore(int code, float* now, float* before) const {
    if (code < 0) return false;
    if (code & 0x1000) {
        *now = AxisAsButton(code, axes_);
        *before = AxisAsButton(code, axesPrevious_);
        return true;
    }
    // Checking buttons_ alone is enough, because Resize keeps the previous readings at the same
    // length.
    if (code >= buttonCount_ || code >= static_cast<int>(buttons_.size())) return false;
    *now = buttons_[code];
    *before = buttonsPrevious_[code];
    return true;
}

bool CGamepad::ButtonDown(int code) const {
    float now = 0, before = 0;
    return ValueNowAndBefore(code, &now, &before) && now >= threshold;
}

// Compares the last two polls: with a threshold of 0.5, going from 0.3 to 0.6 is a press. The next
// poll makes 0.6 the earlier value, so a held button is pressed for one poll only.
bool CGamepad::ButtonPressed(int code) const {
    float now = 0, before = 0;
    return ValueNowAndBefore(code, &now, &before) && now >= threshold && before < threshold;
}

bool CGamepad::ButtonReleased(int code) const {
    float now = 0, before = 0;
    return ValueNowAndBefore(code, &now, &before) && now < threshold && before >= threshold;
}

float CGamepad::ButtonValue(int code) const {
    float now = 0, before = 0;
    return ValueNowAndBefore(code, &now, &before) ? now : 0.0f;
}

// Applies the dead zone and stretches the rest back to the full range, so movement starts from 0
// at its edge rather than with a jump. With a dead zone of 0.2, -0.6 becomes -(0.6 - 0.2) / 0.8 =
// -0.5.
float CGamepad::AxisValue(int code) const {
    if (code < 0) return 0;
    // The mirror of AxisAsButton: here the 0x1000 flag reads a button as an axis, without dead
    // zone or sign.
    if (code & 0x1000) {
        const int b = code & ~0x1000;
        return b < buttonCount_ && b < static_cast<int>(buttons_.size()) ? buttons_[b] : 0.0f;
    }
    float s = 1;
    // Gamepad_AxisIndex sets this bit for the controllers' y axes, which are stored upwards but
    // reported downwards to the game.
    if (code & 0x8000) {
        s = -1;
        code &= ~0x8000;
    }
    if (code >= axisCount_ || code >= static_cast<int>(axes_.size())) return 0;
    const float v = axes_[code], d = deadZone;
    const float sign = v < 0 ? -1.0f : 1.0f;
    if (d <= 0) return v * s;
    if (std::fabs(v) < d) return 0;
    // Avoids dividing by zero. Only an axis at full deflection gets this far, and it reads as
    // plain 1 or -1.
    if (d >= 1) return s * sign;
    return s * sign * (std::fabs(v) - d) / (1 - d);
}

// Only stores the strengths; PollController sends them at the next update.
void CGamepad::SetVibration(float left, float right) {
    vibrationLeft_ = std::clamp(left, 0.0f, 1.0f);
    vibrationRight_ = std::clamp(right, 0.0f, 1.0f);
}

// Shifts the current readings to previous on every call, which is what press and release detection
// rests on, so call it once per poll. A null array keeps the current readings, leaving now and
// before equal. Otherwise the arrays must hold at least as many entries as the pad's counts.
void CGamepad::SetValues(const float* buttons, const float* axes) {
    buttonsPrevious_ = buttons_;
    axesPrevious_ = axes_;
    if (buttons) buttons_.assign(buttons, buttons + buttonCount_);
    if (axes) axes_.assign(axes, axes + axisCount_);
}

void CGamepad::SetValuesWithHats(const float* buttons, const float* axes, const int32_t* hats) {
    SetValues(buttons, axes);
    if (hatCount_ > 0) {
        hatsPrevious_ = hats_;
        if (hats) hats_.assign(hats, hats + hatCount_);
    }
}

// Entries that remain keep their values and added ones start at 0. Current and previous readings
// change length together, so one index is good for both.
void CGamepad::Resize(int buttons, int axes) {
    if (buttons != buttonCount_) {
        buttonCount_ = buttons;
        buttons_.resize(buttons);
        buttonsPrevious_.resize(buttons);
    }
    if (axes != axisCount_) {
        axisCount_ = axes;
        axes_.resize(axes);
        axesPrevious_.resize(axes);
    }
}

void CGamepad::ResizeWithHats(int buttons, int axes, int hats) {
    Resize(buttons, axes);
    if (hats != hatCount_) {
        hatCount_ = hats;
        hats_.resize(hats);
        hatsPrevious_.resize(hats);
    }
}

// ---- slots ---------------------------------------------------------------------------

int Gamepad_Count() { return static_cast<int>(g_Pads.slots.size()); }
CGamepad* Gamepad_Slot(int slot) { return slot >= 0 && slot < Gamepad_Count() ? g_Pads.slots[slot] : nullptr; }
int Gamepad_SlotOf(const CGamepad* pad) {
    for (int i = 0; i < Gamepad_Count(); ++i)
        if (g_Pads.slots[i] == pad) return i;
    return -1;
}

// Changes only the table, not the pads. New entries are null until Gamepad_InitSlots fills them,
// and a negative count is treated as 0.
void Gamepad_SetCount(int n) {
    OutputConsole().Output("Attempting to set gamepadcount to %d\n", n);
    if (n != Gamepad_Count()) g_Pads.slots.resize(std::max(n, 0), nullptr);
}

// Makes the joystick pads without entering them in the slot table. It has to run before
// Gamepad_InitSlots, which keeps pads that already exist and stores plain pointers to them.
void Gamepad_CreateSlots() {
    for (auto& p : g_Pads.joystickPads) p = std::make_unique<CGamepad>(kJoystickButtons, kJoystickAxes);
}

// Builds a table of 12 slots, or 4 when joysticks are switched off, so the controllers hold slots
// 0..3 either way.
void Gamepad_InitSlots() {
    const bool joysticks = !IO_Config().noDirectInput;
    Gamepad_SetCount(kGamepadControllerSlots + (joysticks ? kGamepadJoystickSlots : 0));
    for (int s = 0; s < kGamepadControllerSlots; ++s) {
        g_Pads.controllerPads[s] = std::make_unique<CGamepad>(kControllerButtons, kControllerAxes);
        g_Pads.slots[s] = g_Pads.controllerPads[s].get();
    }
    if (joysticks)
        for (int j = 0; j < kGamepadJoystickSlots; ++j) {
            if (!g_Pads.joystickPads[j])
                g_Pads.joystickPads[j] = std::make_unique<CGamepad>(kJoystickButtons, kJoystickAxes);
            g_Pads.slots[kGamepadControllerSlots + j] = g_Pads.joystickPads[j].get();
        }
    // Comes last, since opening a device writes to its pad and looks up its slot. If SDL does not
    // start, the slots exist but stay disconnected.
    if (StartSdl()) OpenNewDevices();
}

void DInput_Init() { Gamepad_InitSlots(); }

void Gamepad_Rescan() {
    // StartSdl can succeed through Gamepad_IsSupported before any pad exists, so the empty table
    // has to be checked as well.
    if (!g_Pads.sdlStarted || g_Pads.slots.empty()) return;
    // Closing first frees slots that a device found in the same rescan can then take.
    CloseRemovedDevices();
    OpenNewDevices();
}

void DInput_Rescan() { Gamepad_Rescan(); }
void XInput_RefreshConnections() { Gamepad_Rescan(); }

void Gamepad_Update() {
    if (!g_Pads.sdlStarted || g_Pads.slots.empty()) return;
    // SDL's controller update refreshes the plain joysticks too, so this one call serves both
    // loops.
    SDL_GameControllerUpdate();
    for (int s = 0; s < kGamepadControllerSlots; ++s)
        if (g_Pads.controllers[s] && g_Pads.controllerPads[s]) PollController(s);
    for (int j = 0; j < kGamepadJoystickSlots; ++j)
        if (g_Pads.joysticks[j] && g_Pads.joystickPads[j]) PollJoystick(j);
}

void Gamepad_Shutdown() {
    g_Pads.Reset();
    Gamepad_SetCount(0);
}

// Posts directly instead of through SetConnected, which stays silent for a pad that is already
// connected.
void Gamepad_ReportConnected() {
    for (int s = 0; s < Gamepad_Count(); ++s)
        if (g_Pads.slots[s] && g_Pads.slots[s]->Connected()) PostConnection(true, s);
}

// Asking also starts SDL's controller layer if it is not running yet.
bool Gamepad_IsSupported() { return StartSdl(); }

// Codes below 32768 are already raw indices and pass through. On a controller slot 32769 gives 12,
// where PollController stores A; on a joystick slot it gives 0, the first mapped button, or the
// device's first button without a mapping.
int Gamepad_ButtonIndex(int slot, int code) {
    if (code < 32768) return code;
    if (slot < kGamepadControllerSlots) {
        static constexpr int kRaw[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
        return code >= 32769 && code <= 32784 ? kRaw[code - 32769] : 0;
    }
    return code >= 32769 && code <= 32784 ? code - 32769 : code;
}

// On a controller slot 32786 gives 0x8001, which AxisValue reads as axis 1 negated. Joystick slots
// get the plain index 1, since their y axes are stored in SDL's direction.
int Gamepad_AxisIndex(int slot, int code) {
    if (code < 32768) return code;
    if (slot < kGamepadControllerSlots) {
        switch (code) {
            case 32785:
                return 0;
            case 32786:
                return 0x8001;
            case 32787:
                return 2;
            case 32788:
                return 0x8003;
            default:
                return 0;
        }
    }
    return code >= 32785 && code <= 32788 ? code - 32785 : code;
}

int32_t Gamepad_HatFromPOV(uint32_t v) {
    // Low 16 bits all set mean the hat is centred, whatever the upper half holds.
    if ((v & 0xFFFF) == 0xFFFF) return 0;
    static constexpr int32_t kTable[9] = {1, 3, 2, 6, 4, 12, 8, 9, 0};
    // Adding half a sector rounds to the nearest of eight 45-degree directions. 4500 gives 6750 /
    // 4500 = 1, up and right (3), and 35000 wraps round to 1250, sector 0, up (1).
    uint32_t d = ((v + 2250) % 36000) / 4500;
    if (d > 7) d = 8;
    return kTable[d];
}
