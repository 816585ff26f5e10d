-- A UTF-8 text of PIECES fields "añb<n>€," (n = i % 1000), split ROUNDS
-- times by position (each character in turn) and by cutting the rest after
-- each comma. Prints the fields and their characters found each way.
-- Arguments: ROUNDS PIECES.
local rounds, pieces = tonumber(arg[1]), tonumber(arg[2])
local text = ""
for i = 0, pieces - 1 do text = text .. ("añb" .. (i % 1000) .. "€,") end
local line = "utf8split"
for r = 1, rounds do
  local count, total, start = 0, 0, 1
  for pos, c in utf8.codes(text) do
    if c == 44 then
      total = total + utf8.len(text:sub(start, pos - 1)); count = count + 1; start = pos + 1
    end
  end
  local rest, count2, total2 = text, 0, 0
  while true do
    local p = string.find(rest, ",", 1, true)
    if not p then break end
    total2 = total2 + utf8.len(rest:sub(1, p - 1)); count2 = count2 + 1
    rest = rest:sub(p + 1)
  end
  line = "utf8split " .. count .. " " .. total .. " " .. count2 .. " " .. total2
end
print(line)
