-- 10,000 tables {px, py, vx, vy}; ROUNDS passes move each and bounce it off
-- the edges of a 100 x 100 box. Prints the sum of the positions.
local rounds = tonumber(arg[1])
local ps = {}
for i = 0, 9999 do ps[#ps + 1] = { px = i % 100, py = (i * 7) % 100, vx = (i % 5) - 2 + 0.5, vy = (i % 3) - 1 + 0.25 } end
for r = 1, rounds do
  for i = 1, #ps do
    local p = ps[i]
    p.px = p.px + p.vx
    p.py = p.py + p.vy
    if p.px < 0 or p.px > 100 then p.vx = -p.vx end
    if p.py < 0 or p.py > 100 then p.vy = -p.vy end
  end
end
local sum = 0
for i = 1, #ps do sum = sum + ps[i].px + ps[i].py end
print(string.format("particles %d", math.floor(sum)) .. (sum == math.floor(sum) and "" or string.format("%g", sum - math.floor(sum)):sub(2)))
