-- The sprite scene of the side-by-side benchmark, the same as
-- ../sprites_game.asm: N 32 x 32 sprites in an 800 x 600 window, each moved
-- every frame (x += hs, y += vs, the speed turned round at the window's
-- edges) and drawn with love.graphics.draw (which batches them).
--   love DIR N [fixed]
-- "fixed" leaves the sprites where they were made. Ten frames pass, then
-- "clock started" is printed and frames are counted for 2 seconds; prints
-- "sprites N mode M: fps F frames K" (M is 0, or 3 for the fixed scene, as the
-- engine's modes) and quits 300 ms later (the benchmark script reads the
-- process's processor times meanwhile). Images are drawn with nearest
-- filtering, as the engine's game draws them (its texture interpolation is
-- off), so both sides make the same pixels.
local count, fixed = 1000, false
local image
local xs, ys, hss, vss = {}, {}, {}, {}
local frame, started, reported = 0, 0, nil

-- The default loop without its 1 ms sleep per frame, so that the frame rate
-- is what LÖVE can do (the engine's side runs at a room speed it never
-- reaches).
function love.run()
    love.load(love.arg.parseGameArguments(arg), arg)
    love.timer.step()
    return function()
        love.event.pump()
        for name, a in love.event.poll() do
            if name == "quit" then return a or 0 end
        end
        love.update(love.timer.step())
        if love.graphics.isActive() then
            love.graphics.origin()
            love.graphics.clear(love.graphics.getBackgroundColor())
            love.draw()
            love.graphics.present()
        end
    end
end

function love.load(args)
    count = tonumber(args[1]) or count
    fixed = args[2] == "fixed"
    love.graphics.setDefaultFilter("nearest", "nearest")
    image = love.graphics.newImage("ball.png")
    love.graphics.setBackgroundColor(0x20 / 255, 0x20 / 255, 0x20 / 255)
    local _, version, vendor, device = love.graphics.getRendererInfo()
    print("renderer " .. device .. " (" .. vendor .. ", " .. version .. ")")
    for i = 1, count do
        xs[i] = love.math.random() * 800
        ys[i] = love.math.random() * 600
        hss[i] = 4 - love.math.random() * 8
        vss[i] = 4 - love.math.random() * 8
    end
end

function love.update()
    if reported then
        if love.timer.getTime() - reported >= 0.3 then love.event.quit() end
    else
        frame = frame + 1
        if frame == 10 then
            started = love.timer.getTime()
            print("clock started")
            io.stdout:flush()
        elseif frame > 10 then
            local elapsed = love.timer.getTime() - started
            if elapsed >= 2 then
                print(string.format("sprites %d mode %d: fps %.2f frames %d", count, fixed and 3 or 0,
                                    (frame - 10) / elapsed, frame - 10))
                io.stdout:flush()
                reported = love.timer.getTime()
            end
        end
    end
    if fixed then return end
    for i = 1, count do
        local x, y = xs[i] + hss[i], ys[i] + vss[i]
        xs[i], ys[i] = x, y
        if x < 0 or x > 800 then hss[i] = -hss[i] end
        if y < 0 or y > 600 then vss[i] = -vss[i] end
    end
end

function love.draw()
    for i = 1, count do
        love.graphics.draw(image, xs[i], ys[i], 0, 1, 1, 16, 16)
    end
end
