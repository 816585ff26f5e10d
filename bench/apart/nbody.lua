-- Five bodies as tables moved by their mutual pulls; prints the energy,
-- times 1e9, floored.
local rounds = tonumber(arg[1])
local sqrt, floor = math.sqrt, math.floor
local b = {}
for k = 0, 4 do
  local i = k + 0.0
  b[k] = { x = i - 2, y = ((i * i) % 5) - 2, z = (i % 3) - 1,
           vx = ((i % 2) * 0.5) - 0.25, vy = (0.1 * i) - 0.2, vz = (2 - i) * 0.05,
           m = (i * 0.5) + 1 }
end
for _ = 1, rounds do
  for i = 0, 4 do
    local bi = b[i]
    for j = i + 1, 4 do
      local bj = b[j]
      local dx = bi.x - bj.x
      local dy = bi.y - bj.y
      local dz = bi.z - bj.z
      local d2 = ((dx * dx + dy * dy) + dz * dz) + 0.01
      local mag = 0.01 / (d2 * sqrt(d2))
      bi.vx = bi.vx - ((dx * bj.m) * mag)
      bi.vy = bi.vy - ((dy * bj.m) * mag)
      bi.vz = bi.vz - ((dz * bj.m) * mag)
      bj.vx = bj.vx + ((dx * bi.m) * mag)
      bj.vy = bj.vy + ((dy * bi.m) * mag)
      bj.vz = bj.vz + ((dz * bi.m) * mag)
    end
  end
  for i = 0, 4 do
    local bi = b[i]
    bi.x = bi.x + 0.01 * bi.vx
    bi.y = bi.y + 0.01 * bi.vy
    bi.z = bi.z + 0.01 * bi.vz
  end
end
local e = 0.0
for i = 0, 4 do
  local bi = b[i]
  e = e + (0.5 * bi.m) * ((bi.vx * bi.vx + bi.vy * bi.vy) + bi.vz * bi.vz)
  for j = i + 1, 4 do
    local bj = b[j]
    local dx, dy, dz = bi.x - bj.x, bi.y - bj.y, bi.z - bj.z
    e = e - (bi.m * bj.m) / sqrt(((dx * dx + dy * dy) + dz * dz) + 0.01)
  end
end
print(string.format("nbody %d", floor(e * 1000000000)))
