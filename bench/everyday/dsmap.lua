-- 1,000 string keys "key<i>" in a table; ROUNDS rounds of 100,000 sets of
-- keys[i % 1000] to i in a table used as a map and 100,000 reads of the same
-- keys, summed. Prints the map's size and the last sum mod 1000000.
local rounds = tonumber(arg[1])
local keys = {}
for i = 0, 999 do keys[i] = "key" .. i end
local m, size, sum = {}, 0, 0
for r = 1, rounds do
  for i = 0, 99999 do
    local k = keys[i % 1000]
    if m[k] == nil then size = size + 1 end
    m[k] = i
  end
  sum = 0
  for i = 0, 99999 do sum = sum + m[keys[i % 1000]] end
end
print("dsmap " .. size .. " " .. (sum % 1000000))
