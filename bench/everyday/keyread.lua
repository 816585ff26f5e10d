-- 1,000 string keys "key<i>" in a table; ROUNDS rounds of 1,000,000 reads of
-- keys[i % 1000] into a local, counting them. Prints the count and the last key read.
local rounds = tonumber(arg[1])
local keys = {}
for i = 0, 999 do keys[i] = "key" .. i end
local hits, k = 0, ""
for r = 1, rounds do
  for i = 0, 999999 do
    k = keys[i % 1000]
    hits = hits + 1
  end
end
print("keyread " .. hits .. " " .. tostring(k))
