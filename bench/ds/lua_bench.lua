-- The same work as ds_bench.cpp on a Lua table: prints milliseconds per round.
local ops, keys = 1000000, 1000
local rounds = tonumber(arg[1]) or 5

local function map_round()
  local t = {}
  for i = 0, ops - 1 do t[i % keys] = i end
  local sum = 0
  for i = 0, ops - 1 do sum = sum + t[i % keys] end
  return sum
end

local string_keys = {}
for i = 0, keys - 1 do string_keys[i] = "key" .. i end

local function map_string_round()
  local t = {}
  for i = 0, ops - 1 do t[string_keys[i % keys]] = i end
  local sum = 0
  for i = 0, ops - 1 do sum = sum + t[string_keys[i % keys]] end
  return sum
end

local function map_distinct_round()
  local t = {}
  for i = 0, ops - 1 do t[i + 0.0] = i end
  local sum = 0
  for i = 0, ops - 1 do sum = sum + t[i + 0.0] end
  return sum
end

local function grid_round()
  local side = 1000
  local g = {}
  for i = 1, side * side do g[i] = 0 end
  for y = 0, side - 1 do
    for x = 0, side - 1 do g[y * side + x + 1] = x + y end
  end
  local sum = 0
  for y = 0, side - 1 do
    for x = 0, side - 1 do sum = sum + g[y * side + x + 1] end
  end
  return sum
end

local function list_round()
  local t = {}
  for i = 0, ops - 1 do t[#t + 1] = i end
  local sum = 0
  for i = 1, ops do sum = sum + t[i] end
  return sum
end

local function best_ms(fn)
  local best = math.huge
  for _ = 1, rounds do
    local start = os.clock()
    fn()
    best = math.min(best, (os.clock() - start) * 1000)
  end
  return best
end

print(string.format("MapSetFind %.3f", best_ms(map_round)))
print(string.format("MapStringKeys %.3f", best_ms(map_string_round)))
print(string.format("MapDistinctKeys %.3f", best_ms(map_distinct_round)))
print(string.format("ListAddFind %.3f", best_ms(list_round)))
print(string.format("GridSetGet %.3f", best_ms(grid_round)))
