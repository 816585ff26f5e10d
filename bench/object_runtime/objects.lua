-- The object benchmark in Lua 5.4 (tables and functions); prints "objects TOTAL".
local passes = tonumber(arg[1])
local function inc(self) self.v = self.v + 1 end
local function make_add(step) return function(x) return x + step end end
local add = make_add(1)
local head = nil
for i = 0, 9999 do head = {v = 0, inc = inc, next = head} end
local total = 0
for pass = 1, passes do
  local o = head
  while o ~= nil do
    o.v = o.v + 1
    o:inc()
    total = add(total)
    o = o.next
  end
end
print("objects " .. total)
