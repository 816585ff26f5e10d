-- A binary tree of tables built and summed by recursive closures, ROUNDS
-- times (tree.src).
local rounds = tonumber(arg[1])
local build, sum
build = function(d, k)
  if d <= 0 then return nil end
  local left = build(d - 1, k * 2)
  local right = build(d - 1, k * 2 + 1)
  return { left = left, right = right, val = d + k % 7 }
end
sum = function(n)
  if n == nil then return 0 end
  return n.val + sum(n.left) + sum(n.right)
end
local total = 0
for r = 0, rounds - 1 do total = sum(build(12, r)) + total end
print("tree " .. math.floor(total))
