-- ROUNDS rounds of: 100,000 pushes of a pseudo-random number, a sort with a
-- compare function, then map, filter and reduce. Prints the last round's
-- smallest and largest value, the filtered count and the reduced sum.
local rounds = tonumber(arg[1])
local function map(t, f) local out = {} for i = 1, #t do out[i] = f(t[i]) end return out end
local function filter(t, f) local out = {} for i = 1, #t do if f(t[i]) then out[#out + 1] = t[i] end end return out end
local function reduce(t, f, acc) for i = 1, #t do acc = f(acc, t[i]) end return acc end
local line = "arrays"
for r = 0, rounds - 1 do
  local a = {}
  local x = r
  for i = 1, 100000 do
    x = (x * 75 + 74) % 65537
    a[#a + 1] = x
  end
  table.sort(a, function(p, q) return p < q end)
  local doubled = map(a, function(v) return v * 2 end)
  local picked = filter(doubled, function(v) return v % 3 == 0 end)
  local sum = reduce(picked, function(acc, v) return acc + v end, 0)
  line = "arrays " .. a[1] .. " " .. a[#a] .. " " .. #picked .. " " .. sum
end
print(line)
