-- The cabin crew's conversations with the captain, end to end with the ground operations
-- module: the cabin item report, the company page, the public address page, and in flight the
-- interphone call with its special request and coffee, the company's time report, the
-- interphone page and the oxygen mask test.
--
--   talvorn-sim scenarios/cabin.lua

local reading = require("reading")
local sentence, clock = reading.sentence, reading.clock

local function window_shows(id, gauge)
  expect(window_open(id), "window " .. id .. " is open for " .. gauge)
end

local function fast_forward_to(minutes)
  while clock() > minutes do
    click("mivra13", "FAST FWD")
    wait_seconds(2)
  end
end

-- At the gate, a little past 2 pm: START at clock second 12 brings the crew-meals report (the
-- second is the scenario's until the clock is set again in flight).
token(60, 1)
token(323, 1)
field(608, "i32", 1)
local_time(14, 5, 0)
token(5, 12)
wait_seconds(1)
open_window(9000)
click("mivra13", "START")
wait_phase(1, 1)

note("the cabin reports what it is short of")
fast_forward_to(14)
wait_window(26000, 120)
expect(said("fa2\\crewmeals") == 1, "the cabin is short of crew meals")
window_shows(26000, "mivra34")
click("mivra34", "STANDBY")
expect(said("misc\\standby") == 1 and window_open(26000), "STANDBY keeps the cabin report open")
wait_seconds(3)
click("mivra34", "OKAY")
expect(said("fa2\\ok") == 1 and not window_open(26000), "OKAY answers and closes the cabin report")

note("the company on 131.70")
token(870, 0x3170)                  -- COM 1: 131.70
wait(2)
red()
wait_window(27000, 5)
click("mivra35", "CRW MLS")
expect(said("jetset\\crewmeals") == 1 and not window_open(27000), "crew meals asked for")

note("the captain's announcements from the audio panel")
field(936, "i32", 5)
wait_window(10000, 5)
expect(said("capa\\offatc") == 1, "the first officer takes the radio")
click("mivra22", "WELCOME")
expect(said("capa\\welcome") == 1, "the captain's welcome")
click("mivra22", "T/O SEQ DISPLAY", "right")
click("mivra22", "T/O SEQ DISPLAY", "right")
click("mivra22", "T/O SEQ")
expect(said("capa\\no3") == 1, "number three for takeoff")
var("padest", 44)                   -- New Delhi
click("mivra22", "CITY", "right")   -- New York
click("mivra22", "RIDE")
click("mivra22", "TIME", "right")
click("mivra22", "CRZ MSG")
wait(1)
expect(sentence("crw") == "capa\\2 capa\\sched city\\45 capa\\bumpy capa\\2a",
       "good afternoon, New York, bumpy, early: " .. tostring(sentence("crw")))
click("mivra22", "CLOSE")
expect(not window_open(10000), "the title bar closes the page")
field(936, "i32", 0)

note("the flight attendant's visit before taxi, and on to the departure time")
fast_forward_to(3)
wait_window(17000, 120)
expect(said("fa\\fa1") == 1, "the flight attendant comes to the flight deck")
click("mivra29", "TAXI NRM")
expect(said("fa\\okayclose") == 1 and not window_open(17000), "a normal taxi")
fast_forward_to(0)

note("in cruise: the flight attendant calls on the interphone")
local_time(16, 20, 0)
token(60, 0)
token(74, 35000)
field(1176, "i32", 4)
wait_window(19000, 10)
field(1176, "i32", 0)
expect(said("facruise\\what") == 1, "the attendant calls once")
click("mivra30", "CRZ")
wait_until(function() return token(5) >= 35 and token(5) <= 55 end, 90)
click("mivra30", "SPCL REQ")
expect(said("facruise\\special2") == 1 and var("specl") == 1, "the second half of the minute: the second request")
click("mivra30", "DRINK")
local asked = now()
click("mivra30", "CLOSE")
wait_phrase("new\\coffee", 200)
expect(now() - asked > 177 and now() - asked < 179, "the coffee about three minutes later")

note("the company's time report")
token(870, 0x3185)                  -- COM 1: 131.85
field(780, "f32", 16.5)             -- the aircraft's time of day, hours: 16:30
wait(2)
red()
wait_until(function() return sentence("hand") ~= nil end, 5)
local report = sentence("hand") or ""
expect(report == "hand\\1 nm\\1c nm\\6c nm\\3c nm\\0c hand\\spec2",
       "the time, and the answer to the special request: " .. report)

note("the interphone page")
open_window(28000)
click("mivra36", "ANSWER")
click("mivra36", "TURB")
expect(said("facruise\\turb") == 1 and said("facruise\\justturb") == 1 and not window_open(28000),
       "answered, and told it is only turbulence")

note("the oxygen mask test")
open_window(11000)
var("oxygentested", 0)
press("mivra23", "PRESS")
wait_seconds(3)
release("mivra23", "PRESS")
wait(1)
expect(var("oxygentested") == 1, "the oxygen is tested")
click("mivra23", "CLOSE")
