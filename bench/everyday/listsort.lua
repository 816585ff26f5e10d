-- ROUNDS rounds of: a table filled with 20,000 reals of a Park-Miller
-- sequence, sorted ascending (three items read) and descending (one read).
-- Prints the last round's items read, each mod 100000. Argument: ROUNDS.
local rounds = tonumber(arg[1])
local x = 12345.0
local line = "listsort"
for r = 1, rounds do
  local l = {}
  for i = 1, 20000 do x = (x * 16807) % 2147483647; l[i] = x end
  table.sort(l)
  local a, b, c = l[1], l[10001], l[20000]
  table.sort(l, function(p, q) return p > q end)
  line = string.format("listsort %d %d %d %d", a % 100000, b % 100000, c % 100000, l[1] % 100000)
end
print(line)
