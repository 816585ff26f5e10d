-- A text of PIECES fields "PREFIX<n>;" (n = i % 1000), read ROUNDS times
-- character by character: numbers after "=" summed, keys before them cut
-- out and their lengths (in characters) added. Arguments: ROUNDS PIECES PREFIX.
local rounds, pieces, prefix = tonumber(arg[1]), tonumber(arg[2]), arg[3]
local parts = {}
for i = 0, pieces - 1 do parts[#parts + 1] = prefix .. (i % 1000) .. ";" end
local t = table.concat(parts)
local n = utf8.len(t)
local line = "textparse"
for r = 1, rounds do
  local num, sum, fields, keys, start = 0, 0, 0, 0, 1
  for pos, c in utf8.codes(t) do
    if c == 59 then sum = sum + num; fields = fields + 1; start = pos + 1
    elseif c == 61 then keys = keys + utf8.len(t:sub(start, pos - 1)); num = 0
    else num = num * 10 + (c - 48) end
  end
  line = "textparse " .. n .. " " .. fields .. " " .. sum .. " " .. keys
end
print(line)
