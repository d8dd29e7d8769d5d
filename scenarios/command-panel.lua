-- The first officer's command panel in flight: the captain hands the first officer the packs,
-- the speeds, the anti-ice, the seat belts, the raw data and the turbulence procedure; the
-- flight meets a bird strike low down, St. Elmo's fire in a storm and smoke in the cabin; back
-- on the ground the captain has the first officer terminate the flight.
--
-- The chance draws of OIL CHECK and MAN EVENT read the simulator clock's seconds (token 5),
-- which the scenario sets before each click; the panel reads it at its next update.

local profiles = require("profiles")

local function in_cruise()
  token(60, 0)                -- airborne
  token(74, 35000)            -- altitude, feet
  token(614, 10000)           -- radio altitude
  token(61, 280)              -- airspeed
  field(608, "i32", 1)        -- panel lighting on
  field(284, "i32", 3)        -- the aircraft shows St. Elmo's fire
end

-- The clock's seconds at the pilot's next click.
local function clock_seconds(s)
  token(5, s)
  wait(1)
end

local function sent_once(code, value, what)
  expect(commands(code, value) == 1, what .. ": command " .. code .. " value " .. value .. " once, not " ..
         commands(code, value))
end

in_cruise()
open_window(12000)            -- the first officer's command panel, from the crew menu
wait(1)
expect(not elements("mivra24")[2].hidden, "the command panel is lit with the panel lighting")

note("packs on and the speeds deleted")
click("mivra24", "PACKS ON")
expect(said("focon\\packson") == 1, "the captain asks for the packs")
wait_seconds(7)
for _, code in ipairs({353, 366, 352}) do sent_once(code, 1, "the packs") end
click("mivra24", "DEL SPDS")
wait_seconds(9)
for _, code in ipairs({117, 169, 104, 103, 127}) do sent_once(code, 1, "the speeds") end
expect(commands(167, 1) == 2, "the speeds: command 167 twice")

note("engine anti-ice on and off again")
field(500, "i32", 0)
wait(1)
click("mivra24", "EAI")
expect(said("focon\\eaion") == 1, "engine anti-ice on")
wait_seconds(6)
expect(field(500, "i32") == 1, "both engines' anti-ice on")
click("mivra24", "EAI")
expect(said("focon\\eaioff") == 1, "engine anti-ice off")
wait_seconds(6)
expect(field(500, "i32") == 0, "both engines' anti-ice off")

note("the seat belts to AUTO, and on again")
field(324, "i32", 2)
var("cstate", 1)
wait(1)
click("mivra24", "S/BELTS")
expect(said("focon\\sbauto") == 1, "the belts to AUTO")
wait_seconds(7)
expect(field(324, "i32") == 1 and var("cstate") == 0, "the belts on AUTO and the cabin no longer reported secure")
click("mivra24", "S/BELTS")
expect(said("focon\\sbon") == 1, "the belts on")
wait_seconds(5)
expect(field(324, "i32") == 2, "the belts on")

note("raw data")
click("mivra24", "RAW DATA")
expect(said("focon\\rawdata") == 1, "the captain asks for raw data")
wait_phrase("focon\\good", 15)
expect(token(46) == 128, "the raw data shows")

note("turbulence")
click("mivra24", "TURB")
expect(said("fot\\turbon") == 1, "turbulence procedure")
wait_window(28000, 20)
expect(said("misc\\chime") == 1 and commands(512, 2) == 2, "the belts on and the chime before the window")
click("mivra24", "TURB")
expect(said("fot\\turboff") == 1, "turbulence over")
wait_seconds(6)
expect(commands(512, 1) == 2 and field(324, "i32") == 1, "the belts back on AUTO")

note("a bird strike low down")
token(74, 5000)
token(614, 1500)
clock_seconds(29)
click("mivra24", "OIL CHECK")
expect(said("focon\\oil") == 0, "in the air OIL CHECK says nothing")
local armed = now()
wait_until(function() return var("shatterglass") == 1 end, 70)
expect(math.abs(now() - armed - 1001 / 18) < 0.1, "the strike 1001 updates after OIL CHECK: " .. (now() - armed))
wait(1)
expect(said("misc\\crack") == 1 and not elements("mivra1")[2].hidden, "the windshield cracks")
wait_seconds(26)
for _, code in ipairs({250, 251, 252, 253}) do sent_once(code, 0, "after the strike") end

note("St. Elmo's fire in a storm")
token(74, 12000)
token(614, 3600)
var("stormy", 40000)
var("stormceiling", 4000)   -- shown below 14,000 ft, gone above 16,000 ft
clock_seconds(53)
click("mivra24", "OIL CHECK")
wait(2)
expect(var("startelmobroad") == 1 and not elements("mivra52")[2].hidden, "St. Elmo's fire on the windshield")
profiles.climb_to(17000, 3000)
wait(1)
expect(var("startelmobroad") == 0 and elements("mivra52")[2].hidden, "the fire has gone above the storm")

note("smoke in the cabin")
clock_seconds(45)
click("mivra24", "MAN EVENT")
expect(said("focon\\event") == 1 and window_open(13000), "the event record opens")
wait_window(31000, 300)
expect(var("situation") == 2 and said("misc\\chime") == 2, "the chime and the smoke report")
click("mivra39", "ANSWER")
expect(said("sit\\smoke") == 1, "the captain's answer to the smoke report")

note("back on the ground: the flight terminated")
token(60, 1)
token(74, 13)
token(614, 0)
wait(1)
click("mivra24", "TERM")
expect(said("misc\\sterm") == 1, "the captain terminates the flight")
wait_seconds(40)
expect(said("misc\\foterm") == 1, "the first officer's termination")
for _, code in ipairs({357, 359, 33, 202}) do sent_once(code, 0, "the termination") end
sent_once(200, 1, "the termination")
expect(key_events(0x10209, 0) == 1, "the termination's key event once")
click("mivra24", "CLOSE")
expect(not window_open(12000), "the command panel closed")
