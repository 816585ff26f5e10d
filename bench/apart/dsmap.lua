-- A table of 1,000 string keys set and found ROUNDS times (dsmap.src).
local rounds = tonumber(arg[1])
local keys, m, size = {}, {}, 0
for i = 0, 999 do keys[i] = "key_" .. tostring((i * 37) % 1009) end
local sum = 0
for r = 0, rounds - 1 do
  for j = 0, 999 do
    local k = keys[j]
    if m[k] == nil then size = size + 1 end
    m[k] = j + r
  end
  for j = 999, 0, -1 do sum = (sum + m[keys[j]]) % 1000003 end
end
print("dsmap " .. tostring(sum + size * 1000000000))
