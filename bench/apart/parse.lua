-- A JSON-like text of SIZE records parsed ROUNDS times by a recursive-
-- descent parser of closures reading bytes with string.byte (parse.src).
local rounds, size = tonumber(arg[1]), tonumber(arg[2])
local parts = {}
for k = 0, size - 1 do
  parts[#parts + 1] = '{"id":' .. k .. ', "name":"n' .. k .. '", "v":[' .. (k % 10) .. ',' .. (k % 7) .. ',3]}'
end
local t = "[" .. table.concat(parts, ", ") .. "]"
local byte, sub = string.byte, string.sub
local function parser(t)
  local pos = 1
  local value
  value = function()
    local c = byte(t, pos)
    while c == 32 do pos = pos + 1; c = byte(t, pos) end
    if c == 123 then
      pos = pos + 1
      local o = {}
      repeat
        local key = value()
        pos = pos + 1
        o[key] = value()
        c = byte(t, pos)
        pos = pos + 1
      until c ~= 44
      return o
    elseif c == 91 then
      pos = pos + 1
      local a, n = {}, 0
      repeat
        a[n] = value()
        n = n + 1
        c = byte(t, pos)
        pos = pos + 1
      until c ~= 44
      a.n = n
      return a
    elseif c == 34 then
      pos = pos + 1
      local start = pos
      while byte(t, pos) ~= 34 do pos = pos + 1 end
      local s = sub(t, start, pos - 1)
      pos = pos + 1
      return s
    end
    local n = 0
    c = byte(t, pos)
    while c and c >= 48 and c <= 57 do n = n * 10 + c - 48; pos = pos + 1; c = byte(t, pos) end
    return n
  end
  return value()
end
local total = 0
for _ = 1, rounds do
  local recs = parser(t)
  for i = 0, recs.n - 1 do
    local rec = recs[i]
    total = total + rec.id + #rec.name + rec.v[0] + rec.v[1] + rec.v[2]
  end
end
print(string.format("parse %d", #t * 1000000000 + total))
