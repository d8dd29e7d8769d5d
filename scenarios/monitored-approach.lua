-- Two monitored approaches into San Francisco: the first officer flies the approach on the
-- autopilot while the captain monitors from the monitored-approach window. The first ends in
-- the first officer's missed approach below 1000 ft; the second, with a decision height of
-- 200 ft, in the captain taking control for the landing.
--
-- Where the first-officer command panel (mivra24) is built its MON APP button opens the
-- window, else the captain opens it from the window menu. Where the arrival module (mivra26) is
-- built it takes the approach back after each monitored approach; without it the crew phase
-- stays where the monitored approach left it.

local FIELD, VREF = 13, 140
local arrival = loaded("mivra26")

local function metres(feet) return (feet + 0.5) / 3.28 end

local function on_approach()
  token(60, 0)                  -- airborne
  token(74, FIELD + 3000)       -- altitude
  token(614, metres(3000))      -- radio altitude, metres
  token(61, VREF + 40)          -- airspeed
  token(40, 2)                  -- on the localizer
  token(331, 0)                 -- gear up
  token(333, 0)                 -- gear handle up
  token(329, 1)                 -- flap handle out
  token(324, 1)
  token(75, 1019)               -- altimeter setting, hectopascals
  field(308, "i8", 3)           -- flaps 15
  field(608, "i32", 1)          -- panel lighting on
  field(748, "i32", FIELD)      -- field elevation
  field(1032, "i32", VREF)
  field(580, "i32", 0)          -- no decision height
end

local function open_monitored_approach()
  if loaded("mivra24") then
    open_window(12000)          -- the first officer's command panel, from the crew menu
    click("mivra24", "MON APP")
  else
    open_window(25000)
  end
  wait_window(25000, 1)
end

local function label() return elements("mivra33")[2].text end
local function asa_ga() return elements("mivra33")[3].text end

-- The captain's line on the step button and the first officer's answer.
local function step(expected_label, answer)
  expect(label() == expected_label, "the step button reads " .. expected_label .. ", not " .. label())
  click("mivra33", "STEP")
  wait_phrase(answer, 2)
  wait_silence(30)
end

-- Altitude and radio altitude down together, while the scenario goes on.
local function descend_to(feet_above_field, seconds)
  ramp(74, FIELD + feet_above_field, seconds)
  ramp(614, metres(feet_above_field), seconds)
end

local function commands(code)
  local values = {}
  for _, e in ipairs(transcript()) do
    if e.kind == "command" and e.code == code then values[#values + 1] = e.value end
  end
  return values
end

-- The checklist down to the cabin line, with the gear and flaps on the first officer's calls.
local function down_to_the_cabin_line()
  open_monitored_approach()
  step("PASS C", "mon\\pass")
  wait_phase(71000, 1)
  expect(var("approachtype") == 3, "the approach type is MONIT ILS")
  wait_seconds(6)                             -- the first officer's calls are armed
  descend_to(1850, 40)
  wait_phrase("mon\\g20", 45)
  token(331, 1)
  token(333, 16001)
  wait_phrase("mon\\gdown", 2)
  wait_silence(30)
  step("LD - SB", "mon\\c1")
  step("LD - ALT", "mon\\set")
  step("LD - LG", "mon\\c3")
  field(308, "i8", 4)
  wait_phrase("mon\\flap20", 2)
  wait_silence(30)
  step("LD - FL", "mon\\c4")
  step("LD - CC", "mon\\c5")
end

on_approach()
wait_seconds(1)
var("mode", 9000)
if arrival then note("the arrival module is built: it takes the approach back after each monitored approach") end

note("the first monitored approach: a go-around below 1000 ft")
down_to_the_cabin_line()
descend_to(350, 25)
wait_phrase("mon\\500", 25)
wait_seconds(5)
click("mivra33", "ASA/GA")                    -- arms the autoland status
wait(1)
expect(asa_ga() == "GA", "below 1000 ft the button is the go-around")
expect(var("mode") == 71000, "the first click only arms")
click("mivra33", "ASA/GA")
expect(said("mon\\ga") == 1, "go around")
wait_phase(75000, 1)
wait(1)
expect(said("mon\\gf20a") == 1, "the first officer calls go-around, flaps 20")
wait_phrase("mon\\gat", 5)
expect(#commands(519) == 1, "the go-around item")
token(331, 0)
wait_phrase("mon\\gearupca", 2)
ramp(74, FIELD + 3000, 60)
ramp(614, metres(3000), 60)
ramp(61, VREF + 70, 60)
wait_phrase("fot\\hdg", 30)
wait_phrase("mon\\gpos", 10)
wait_phrase("mon\\vref80", 30)
wait_phrase("fot\\f5", 30)
field(308, "i8", 2)
wait_phrase("fot\\f1", 30)
field(308, "i8", 1)
wait_phrase("fot\\fin", 30)
field(308, "i8", 0)
token(329, 0)
wait_phrase("fot\\ato1", 5)
wait_silence(30)
wait(1)
step("AT - LG", "fot\\atc1")
step("AT - FL", "mon\\at3")
expect(not window_open(25000), "the window closed after the last line")
if arrival then
  -- Through 87000 and 9 within an update or two: the arrival module takes the approach back.
  wait_phase(20000, 60)
else
  wait_phase(87000, 5)
end

note("the second monitored approach: decision height 200, the captain lands")
on_approach()
field(580, "i32", 200)
var("mode", 9000)
wait_seconds(1)
expect(label() == "PASS C" and asa_ga() == "ASA", "the window starts afresh")
down_to_the_cabin_line()
ramp(74, FIELD + 1450, 10)
wait_phrase("mon\\flap30", 30)
field(308, "i8", 6)
wait_phrase("mon\\flap30ca", 2)
step("LAND", "mon\\land")
descend_to(180, 50)
wait_phrase("mon\\500", 50)
local speeds = commands(24)
expect(#speeds == 4 and speeds[3] == VREF + 20 and speeds[4] == VREF + 5, "the first officer set VREF + 20, then VREF + 5")
wait_phrase("mon\\100above", 50)
wait_phrase("mon\\decide", 50)
wait_silence(30)
step("TAKE C", "mon\\take")
expect(not window_open(25000), "the captain has control: the window closed")
descend_to(0, 14)
wait_phrase("mon\\50", 14)
wait_seconds(1)
token(60, 1)                                  -- touchdown
wait_seconds(2)
expect(said("mon\\200") == 0, "no 200-ft call with a decision height set")
expect(said("mon\\decide") == 1 and said("mon\\100above") == 1, "the minimums calls once")
if arrival then
  wait_phase(20000, 10)
  local decisions = said("app\\decideland") + said("app\\decidegoround") + said("app\\decidecircle") +
                    said("app\\decidemaintain")
  expect(said("app\\100above") == 0 and decisions == 0 and said("gor\\g1") == 0,
         "the approach module makes no minimums or go-around calls of its own on a monitored approach")
end
note("both monitored approaches flown")
