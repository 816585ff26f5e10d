; A game naming the platform-service variables loads and reads them: a
; desktop build answers as the Windows desktop (os_type 0, no device, no
; browser), the browser size is the window's, and the system version is a
; positive major x 65536 + minor.
.game name="platform_variables" width=96 height=72

.include "../../lib/say.inc"

.object obj_x
.event create
    push.v builtin.os_type
    push.s "os_type "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.os_device
    push.s "os_device "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.os_browser
    push.s "os_browser "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.browser_width
    push.s "browser_width "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.browser_height
    push.s "browser_height "
    conv.s.v
    call.i scr_say, 2
    popz.v
    push.v builtin.os_version
    call.i sign, 1
    push.s "sign of os_version "
    conv.s.v
    call.i scr_say, 2
    popz.v
    call.i game_end, 0
    popz.v

.room rm_a width=64 height=64
.instance obj_x 0 0
