-- Eight objects in a table; ROUNDS rounds of 10,000 passes over them, each
-- adding 1 to every object's v and the round to its w; then both summed.
-- Argument: ROUNDS.
local rounds = tonumber(arg[1])
local items = {}
for k = 1, 8 do items[k] = {v = 0, w = 0} end
for r = 0, rounds - 1 do
  for i = 1, 10000 do
    for _, it in ipairs(items) do it.v = it.v + 1; it.w = it.w + r end
  end
end
local sv, sw = 0, 0
for _, it in ipairs(items) do sv = sv + it.v; sw = sw + it.w end
print("withblocks " .. sv .. " " .. (sw % 1000000))
