-- The same work as ds_bench.cpp on a Lua table: prints milliseconds per round.
local ops, keys, rounds = 1000000, 1000, 5

local function map_round()
  local t = {}
  for i = 0, ops - 1 do t[i % keys] = i end
  local sum = 0
  for i = 0, ops - 1 do sum = sum + t[i % keys] end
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
print(string.format("ListAddFind %.3f", best_ms(list_round)))
