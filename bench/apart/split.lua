-- A text of 600 words split at its spaces ROUNDS times, scanning it byte
-- by byte, then rebuilt in reverse order joined by commas (split.src).
local rounds, words = tonumber(arg[1]), arg[2]
local base = {}
for w in words:gmatch("([^|]*)|") do base[#base + 1] = w end
local parts = {}
for i = 0, 599 do parts[#parts + 1] = base[(i % #base) + 1] .. tostring(i) .. " " end
local t = table.concat(parts)
local out, n = "", 0
for _ = 1, rounds do
  local ws, start = {}, 1
  n = 0
  for i = 1, #t do
    if t:byte(i) == 32 then ws[n] = t:sub(start, i - 1); n = n + 1; start = i + 1 end
  end
  out = ""
  for k = n - 1, 0, -1 do out = out .. ws[k] .. "," end
end
local olen = utf8.len(out)
local code = 0
if olen > 0 then code = utf8.codepoint(out, utf8.offset(out, olen // 2)) end
print(string.format("split %d", n * 10000000000 + olen * 1000000 + code))
