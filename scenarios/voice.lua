-- The default flight with the before-start briefing, the after-start checklist and the landing
-- checklist answered by voice alone: there the pilot says "affirmative" into the microphone
-- instead of pressing green, and the voice answers (pelto1) count it. The flight's own checks
-- of those flows (each line said, the phases they hand over to) show the crew heard every answer.
expect(loaded("pelto1"), "the voice answers are on the main panel")

local press = green
local spoken = 0

-- The before-start briefing (B.START), the after-start checklist, and the arrival from the
-- approach briefing through the landing configuration and its checklist.
local function by_voice()
  local p = phase()
  return p == 5 or p == 32 or (p >= 10000 and p < 20000)
end

function green()
  if by_voice() then
    say("affirmative")
    spoken = spoken + 1
  else
    press()
  end
end

dofile("scenarios/gate-to-gate.lua")
expect(spoken >= 20, "the three flows were answered by voice: " .. spoken .. " answers spoken")
