-- Sorting 2,000 numbers ROUNDS times: table.sort, then a quicksort
-- function over a second table (sorting.src).
local rounds = tonumber(arg[1])
local a = {}
local function qsort(lo, hi)
  if lo < hi then
    local p, i = a[hi], lo
    for j = lo, hi - 1 do
      if a[j] < p then a[i], a[j] = a[j], a[i]; i = i + 1 end
    end
    a[i], a[hi] = a[hi], a[i]
    qsort(lo, i - 1)
    qsort(i + 1, hi)
  end
end
local s, c = 12345, 0
for _ = 1, rounds do
  local l = {}
  for i = 0, 1999 do
    s = (s * 16807) % 2147483647
    local v = s % 1000000
    l[#l + 1] = v
    a[i] = v
  end
  table.sort(l)
  for i = 1, 2000 do c = (c * 31 + l[i]) % 1000003 end
  qsort(0, 1999)
  for i = 0, 1999 do c = (c * 31 + a[i]) % 1000003 end
end
print("sorting " .. c)
