-- The window of the side-by-side benchmark: 800 x 600, no vertical sync,
-- no sound (the engine's side runs with the dummy audio driver).
function love.conf(t)
    t.window.title = "sprites_bench"
    t.window.width = 800
    t.window.height = 600
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
