-- ROUNDS rounds: build a 100,000-node list, then walk it with a closure that
-- adds each node's value into its maker's local. Prints the sum of the rounds.
local rounds = tonumber(arg[1])
local function makeSummer()
  local sum = 0
  return { add = function(v) sum = sum + v end, get = function() return sum end }
end
local total = 0
for r = 1, rounds do
  local head = nil
  for i = 0, 99999 do head = { value = i % 1000, next = head } end
  local s = makeSummer()
  local n = head
  while n ~= nil do s.add(n.value); n = n.next end
  total = total + s.get()
end
print(string.format("list %d", total))
