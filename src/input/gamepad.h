// Gamepads: numbered slots the gamepad built-ins read. Slots 0..3 are SDL
// game controllers, presented in the standard pad's button order (16
// buttons: pad up, down, left, right, start, back, left and right stick,
// left and right shoulder, left and right trigger, A, B, X, Y; 4 axes: left
// x, left y, right x, right y, y upwards); slots 4..11 are SDL joysticks
// that are no game controller, read raw (axes X, Y, ... then hats, buttons)
// or rearranged into the standard layout by a controller mapping of the
// engine's database (gamepad_mapping.h).
//
// Connecting and disconnecting post the asynchronous system event with
// "event_type" ("gamepad discovered" / "gamepad lost") and "pad_index".
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GamepadMapping;

inline constexpr int kGamepadControllerSlots = 4;
inline constexpr int kGamepadJoystickSlots = 8;
inline constexpr int kGamepadDescriptionSize = 512;

// Hat bits: 1 up, 2 right, 4 down, 8 left; 0 centred.
class CGamepad {
  public:
    CGamepad(int buttons, int axes);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    void ClearValues();
    void SetConnected(bool flag);
    bool Connected() const { return connected_; }
    // Copies at most 511 bytes and always ends the description.
    void SetDescription(const char* text);
    const char* Description() const { return description_; }
    // Takes the GUID text (32 lower-case hex digits) and the database's
    // mapping for it.
    void SetGUID(const std::string& guidText);
    const char* GetGUID() const { return guid_.empty() ? nullptr : guid_.c_str(); }
    void SetMapping(std::unique_ptr<GamepadMapping> own);
    void SetSharedMapping(const GamepadMapping* shared);
    void RemoveMapping();
    const GamepadMapping* Mapping() const;
    std::string GetMappingString() const;  // empty when there is no mapping

    int ButtonCount() const { return connected_ ? buttonCount_ : 0; }
    int AxisCount() const { return connected_ ? axisCount_ : 0; }
    int HatCount() const { return connected_ ? hatCount_ : 0; }
    int32_t HatValue(int i) const;
    bool ButtonDown(int code) const;
    bool ButtonPressed(int code) const;
    bool ButtonReleased(int code) const;
    float ButtonValue(int code) const;
    float AxisValue(int code) const;

    void SetVibration(float left, float right);
    float VibrationLeft() const { return vibrationLeft_; }
    float VibrationRight() const { return vibrationRight_; }
    void SetValues(const float* buttons, const float* axes);
    void SetValuesWithHats(const float* buttons, const float* axes, const int32_t* hats);
    void Resize(int buttons, int axes);
    void ResizeWithHats(int buttons, int axes, int hats);

    float threshold = 0.5f;
    float deadZone = 0.0f;

  private:
    // Axis as a button: codes with 0x1000 (0x2000 the negative half).
    float AxisAsButton(int code, const std::vector<float>& axes) const;
    bool ValueNowAndBefore(int code, float* now, float* before) const;

    bool connected_ = false;
    int buttonCount_, axisCount_, hatCount_ = 0;
    std::vector<float> buttonsPrevious_, buttons_, axes_, axesPrevious_;
    std::vector<int32_t> hats_, hatsPrevious_;
    std::unique_ptr<GamepadMapping> ownMapping_;
    const GamepadMapping* sharedMapping_ = nullptr;
    std::string guid_;
    float vibrationLeft_ = 0, vibrationRight_ = 0;
    char description_[kGamepadDescriptionSize] = {};
};

// The slot table.
int Gamepad_Count();
CGamepad* Gamepad_Slot(int slot);
int Gamepad_SlotOf(const CGamepad* pad);
void Gamepad_SetCount(int n);
// Opens SDL's controllers and joysticks and fills the slots (at window
// creation); rescans on device changes.
void Gamepad_InitSlots();
void Gamepad_Rescan();
void Gamepad_Update();
void Gamepad_Shutdown();
// Posts "gamepad discovered" for every connected slot (a game restart).
void Gamepad_ReportConnected();
// Whether the controller layer (SDL's game controllers) is available.
bool Gamepad_IsSupported();
// Button and axis codes from 32768 (the gp_* constants) for a slot.
int Gamepad_ButtonIndex(int slot, int code);
int Gamepad_AxisIndex(int slot, int code);
// The hat value of a point-of-view reading in hundredths of a degree.
int32_t Gamepad_HatFromPOV(uint32_t pov);
