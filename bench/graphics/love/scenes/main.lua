-- The six scenes of the side-by-side benchmark, drawing what the engine's
-- scenes_game.asm draws (see make_scenes.py for the scenes):
--   love DIR S SAVE
-- SAVE "-": ten frames pass, "clock started" is printed, frames are counted
-- for 2 seconds, "scene S: fps F frames K" is printed and LÖVE quits 300 ms
-- later. Otherwise the 30th frame is saved as a PNG to the path SAVE and
-- LÖVE quits. Each scene is written as a new user of LÖVE would write it.
local scene, save = 0, "-"
local frame, started, reported = 0, 0, nil
local ball, font, tiles, quads, canvas, particles
local balls = {}

-- The engine's colours are 0xBBGGRR.
local function colour(c, a)
    love.graphics.setColor((c % 256) / 255, (math.floor(c / 256) % 256) / 255, math.floor(c / 65536) / 255, a or 1)
end

-- The default loop without its 1 ms sleep per frame (the engine's side runs
-- at a room speed it never reaches).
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
    scene = tonumber(args[1]) or 0
    save = args[2] or "-"
    love.graphics.setDefaultFilter("nearest", "nearest")
    love.graphics.setBackgroundColor(0x20 / 255, 0x20 / 255, 0x20 / 255)
    local _, version, vendor, device = love.graphics.getRendererInfo()
    print("renderer " .. device .. " (" .. vendor .. ", " .. version .. ")")
    ball = love.graphics.newImage("ball.png")
    if scene == 0 then
        ball:setFilter("linear", "linear")
    elseif scene == 1 then
        font = love.graphics.newFont("DejaVuSans.ttf", 12)
    elseif scene == 2 then
        tiles = love.graphics.newImage("tiles.png")
        quads = {}
        for t = 0, 63 do
            quads[t] = love.graphics.newQuad(t % 8 * 8, math.floor(t / 8) * 8, 8, 8, 64, 64)
        end
        for i = 0, 499 do
            balls[i] = {x = i * 97 % 800, y = i * 61 % 600, hs = 4, vs = 3}
        end
    elseif scene == 4 then
        particles = love.graphics.newParticleSystem(ball, 30000)
        particles:setParticleLifetime(1, 1)
        particles:setSpeed(60, 180)
        particles:setSpread(2 * math.pi)
        particles:setSizes(0.25)
        particles:setPosition(400, 300)
    elseif scene == 5 then
        canvas = love.graphics.newCanvas(400, 300)
    end
end

function love.update()
    frame = frame + 1
    if save ~= "-" then
        if frame == 30 then
            love.graphics.captureScreenshot(function(image)
                local out = assert(io.open(save, "wb"))
                out:write(image:encode("png"):getString())
                out:close()
                love.event.quit()
            end)
        end
    elseif reported then
        if love.timer.getTime() - reported >= 0.3 then love.event.quit() end
    elseif frame == 10 then
        started = love.timer.getTime()
        print("clock started")
        io.stdout:flush()
    elseif frame > 10 then
        local elapsed = love.timer.getTime() - started
        if elapsed >= 2 then
            print(string.format("scene %d: fps %.2f frames %d", scene, (frame - 10) / elapsed, frame - 10))
            io.stdout:flush()
            reported = love.timer.getTime()
        end
    end
    if scene == 2 then
        for i = 0, 499 do
            local b = balls[i]
            b.x, b.y = b.x + b.hs, b.y + b.vs
            if b.x < 0 or b.x > 800 then b.hs = -b.hs end
            if b.y < 0 or b.y > 600 then b.vs = -b.vs end
        end
    elseif scene == 4 then
        -- The engine's particles live and move by frames: a frame is 1/60 s.
        particles:update(1 / 60)
        particles:emit(500)
    end
end

function love.draw()
    local g = love.graphics
    if scene == 0 then
        for i = 0, 1999 do
            local s = 0.75 + i % 4 * 0.25
            colour(0x4080FF + i % 16 * 0x0C0800, 0.8)
            g.draw(ball, i * 97 % 800, i * 61 % 600, -math.rad(frame * 2 + i), s, s, 16, 16)
        end
    elseif scene == 1 then
        g.setFont(font)
        for i = 0, 249 do
            colour(0x40C0FF + i % 7 * 0x100A00)
            g.print("Line number " .. i, i % 5 * 160, math.floor(i / 5) * 12)
        end
    elseif scene == 2 then
        for r = 0, 74 do
            for c = 0, 99 do
                g.draw(tiles, quads[1 + (c * 7 + r * 3) % 63], c * 8, r * 8)
            end
        end
        for i = 0, 499 do
            g.draw(ball, balls[i].x, balls[i].y, 0, 1, 1, 16, 16)
        end
    elseif scene == 3 then
        for i = 0, 5999, 2 do
            colour(0x3060C0 + i % 11 * 0x0A1408)
            local x, y = (i * 97 + frame) % 800, i * 61 % 600
            g.rectangle("fill", x, y, 8, 8)
            g.polygon("fill", y, x, y + 10, x, y, x + 10)
        end
    elseif scene == 4 then
        g.draw(particles)
    elseif scene == 5 then
        g.setCanvas(canvas)
        g.clear(0x20 / 255, 0x30 / 255, 0x40 / 255, 1)
        for i = 0, 199 do
            g.draw(ball, (i * 97 + frame) % 400, i * 61 % 300, 0, 1, 1, 16, 16)
        end
        g.setCanvas()
        g.draw(canvas, 0, 0, 0, 2, 2)
    end
end
