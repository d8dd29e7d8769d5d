-- The default flight: San Francisco, gate to gate, with the crew as far as it is built.
--
-- Each leg flies one part of the crew's work and checks the phases it passes through. A leg
-- runs when the gauges and flows it needs are there; the legs of flows still being built are
-- listed at the end with the phases they will check, and the flow that lands extends this file
-- (switch its leg on, write its steps) so that the flight ends at the arrival gate when the
-- crew is complete.

local flows = {
  hub = loaded("mivra1"),
  ground = loaded("mivra13"),       -- START, departure clock, FAST FWD, before-start briefing
  timeline = loaded("mivra13"),     -- first officer's setup and loadsheet (FO SETUP, PREFLIGHT)
  pushback = loaded("mivra42"),     -- ready for pushback at clock 0 (PUSHBACK)
  ground_crew = loaded("mivra20"),  -- pushback with the tug, engines started during and after it
  taxi = loaded("mivra13"),         -- after start, taxi, control check, review, before takeoff
  menu = loaded("mivra12"),         -- the crew menu: SETUP opens the ground operations panel
  papers = loaded("mivra15") and loaded("mivra16"),  -- the loadsheet and the performance sheet
  visits = loaded("mivra18") and loaded("mivra19"),  -- the fuel receipt and the load distribution
  departure = loaded("mivra17"),    -- departure briefing page, RTO briefing, takeoff and climb
  cabin = loaded("mivra34") and loaded("mivra29") and loaded("mivra22"),  -- cabin report, visit, PA
}
local profiles = require("profiles")
local reading = require("reading")
local sentence, clock = reading.sentence, reading.clock

-- The aircraft at the gate: on the ground, parking brake set, panel lit, San Francisco's
-- position and altimeter, the takeoff data in the FMC.
local function at_the_gate()
  token(60, 1)                      -- on the ground
  token(323, 1)                     -- parking brake set
  token(81, 10)                     -- heading 010 at the gate
  token(74, 13)                     -- field elevation, feet
  token(71, 37.62 / 360 * 40007000) -- latitude as metres north
  token(72, -122.38 * 2^48 / 360)   -- longitude in 2^48 units per circle
  token(76, 29.92)                  -- altimeter, inches
  token(75, 1013.25)                -- altimeter, hectopascals
  token(791, 52000)                 -- fuel, pounds
  token(783, 0.005)                 -- stabiliser trim
  field(608, "i32", 1)              -- panel lighting on
  field(1020, "i32", 152)           -- V1
  field(1024, "i32", 158)           -- VR
  field(1028, "i32", 163)           -- V2
  field(1032, "i32", 140)           -- VREF
  field(824, "i32", 800)            -- acceleration height, feet
  field(792, "f32", 95)             -- takeoff thrust: derated
  field(788, "i32", 1)              -- climb mode 1
  field(4, "i32", 1)                -- autothrottle armed
  field(8, "i32", 1)                -- flight directors on
  token(368, 1)                     -- the wind is known
  field(56, "f64", 5000)            -- selected altitude: the first clearance
  field(756, "i32", 18000)          -- an altitude setting above 17,000 ft
  -- The flight's papers: route and flight number, weights, balance, date and local time.
  field(760, "s10", "TV2615")       -- flight number
  field(775, "s5", "KSFO")          -- origin
  field(770, "s5", "KSEA")          -- destination
  field(800, "i32", 95000)          -- zero-fuel weight, pounds
  field(804, "i32", 12000)          -- traffic load, kilograms
  field(808, "i32", 87)             -- passengers
  field(812, "f32", 24.6)           -- MACTOW
  field(816, "f32", 2.4)            -- stabiliser trim for takeoff
  token(335, 0)                     -- imperial units
  token(745, 15)                    -- date: day
  token(746, 12)                    -- and month
  token(3, 14)                      -- local time 14:17
  token(4, 17)
  token(341, 18)                    -- outside air temperature
  token(5, 12)                      -- clock second 12 at START: the cabin will be short of crew meals
end

-- What a form shows, by the place of each blank: written(gauge)["140,51"].
local function written(gauge)
  local texts = {}
  for _, e in ipairs(elements(gauge)) do
    if e.kind == "text" and not e.hidden then texts[e.x .. "," .. e.y] = e.text end
  end
  return texts
end

-- Checks the blanks of a form: expected is {["x,y"] = text}.
local function expect_written(gauge, expected)
  local texts = written(gauge)
  for place, text in pairs(expected) do
    expect(texts[place] == text, gauge .. " at " .. place .. " shows " .. text .. ": " .. tostring(texts[place]))
  end
end

local function hub_leg()
  wait_seconds(1)
  expect(var("glass") ~= 0, "the hub writes its presence marker")
  expect(var("green") == 0 and var("red") == 0, "the answer counters start at 0")
end

local function start_leg()
  note("the captain opens the ground operations panel and presses START")
  if flows.menu then
    click("mivra12", "SETUP")
    expect(window_open(9000), "SETUP on the crew menu opens the ground operations panel")
  else
    open_window(9000)
  end
  expect(clock() == 30, "the departure clock shows +30 before START")
  click("mivra13", "START")
  wait_phase(1, 1)
  expect(said("misc\\cough") == 1, "the crew clears its throat once at START")
  expect(var("green") == 0 and var("red") == 0, "START clears the answer counters")
  wait_seconds(5)                   -- the cargo doors open after the main door
  if loaded("mivra14") then
    wait_phrase("eng\\eng1", 30)    -- the engineer asks how the captain is
    click("mivra14", "GREAT")
    expect(not window_open(9100), "the answer closes the engineer's window")
  end
end

-- FAST FWD until the crew begins the before-start briefing (the clock below 15 minutes).
-- While the first officer's setup runs FAST FWD is refused, so the loop only waits then.
local function timeline_leg()
  note("FAST FWD through the pre-departure timeline")
  local seen = {}
  for _ = 1, 400 do
    local p = phase()
    seen[p] = true
    if p == 5 then break end
    click("mivra13", "FAST FWD")
    wait_silence(120)
    wait_seconds(2)
  end
  expect(phase() == 5, "the before-start briefing begins (B.START)")
  if loaded("mivra14") then expect(said("eng\\nosnags") == 1, "the engineer reports no snags") end
  expect(clock() < 15, "the briefing begins with the clock below 15 minutes")
  if flows.timeline then
    expect(seen[13], "the first officer's setup ran (FO SETUP)")
    expect(seen[4] or seen[3], "the crew was in PREFLIGHT before the briefing")
  end
end

-- The before-start briefing line by line on green, to the trim readout.
local function briefing_leg()
  note("the before-start briefing")
  for line = 1, 12 do
    wait_silence(120)
    green()
    wait(2)
  end
  wait_phase(6, 60)
  wait_silence(120)
  expect(said("bs\\1") == 1, "the briefing opened once")
  expect(said("bs\\6") == 1, "the parking brake is set")
  expect(sentence("bsalt") == "nm\\2c nm\\9c nm\\9c nm\\2c bs\\5", "altimeter two nine nine two: " .. tostring(sentence("bsalt")))
  expect(sentence("fuel") == "bs\\confirmed nm\\5c nm\\2c bs\\point nm\\0c bs\\pounds",
         "fuel fifty-two point zero thousand pounds: " .. tostring(sentence("fuel")))
  local takeoff_data = "bs\\v1s nm\\1c nm\\5c nm\\2c bs\\vrs nm\\1c nm\\5c nm\\8c bs\\v2s nm\\1c nm\\6c nm\\3c " ..
      "bs\\flap bs\\plus20 nm\\1c nm\\6c nm\\0c nm\\1c nm\\8c nm\\0c nm\\2c nm\\0c nm\\0c bs\\and nm\\2c nm\\2c nm\\0c " ..
      "bs\\wehave nm\\8c nm\\0c nm\\0c bs\\buggedfora nm\\1c nm\\8c nm\\0c nm\\0c bs\\effra bs\\derated bs\\climb1 bs\\cdu"
  expect(sentence("vspeed") == takeoff_data, "the takeoff data: " .. tostring(sentence("vspeed")))
  expect(said("bs\\set1") == 1, "the first officer set the altimeters")
  expect(said("bs\\trim30") == 1, "the first officer read the trim")
end

-- The loadsheet and the performance sheet came up during the timeline; the captain reads them and
-- hands both back.
local function papers_leg()
  note("the captain reads the loadsheet and the performance sheet and hands them back")
  expect(window_open(9200) and window_open(9300), "the loadsheet and the performance sheet are up")
  show("mivra15")
  expect_written("mivra15", {["35,51"] = "KSFO", ["82,51"] = "KSEA", ["140,51"] = "TV2615", ["372,53"] = "15/",
                             ["401,53"] = "12", ["214,132"] = "26400", ["212,155"] = "95000", ["212,170"] = "52000",
                             ["106,307"] = "24.60", ["106,327"] = "2.40"})
  show("mivra16")
  expect_written("mivra16", {["425,80"] = "TV2615", ["502,81"] = "29.92", ["171,379"] = "152", ["226,379"] = "158",
                             ["279,379"] = "163"})
  click("mivra15", "HAND BACK")
  click("mivra16", "HAND BACK")
  wait(2)
  expect(not window_open(9200) and not window_open(9300), "both are handed back")
  expect(said("misc\\pcsthanks") == 1, "the captain thanks for the performance sheet once")
end

-- FAST FWD until a window opens.
local function fast_forward_to(window)
  while not window_open(window) do
    expect(clock() > 1, "window " .. window .. " opens before the last minute")
    click("mivra13", "FAST FWD")
    wait_seconds(2)
  end
end

-- The ground engineer brings the fuel receipt, then the dispatcher the load distribution sheet.
local function visits_leg()
  note("the engineer's and the dispatcher's visits")
  fast_forward_to(9500)
  show("mivra18")
  expect_written("mivra18", {["270,122"] = "TV2615", ["270,210"] = "KSEA", ["270,390"] = "12533",
                             ["271,279"] = "13:", ["291,279"] = "29", ["270,299"] = "14:", ["291,299"] = "00",
                             ["270,320"] = "14:", ["291,320"] = "12"})
  click("mivra18", "HAND BACK")
  wait(1)
  expect(said("misc\\thanksfuel") == 1, "the captain thanks the engineer for the fuel")
  fast_forward_to(9600)
  show("mivra19")
  expect_written("mivra19", {["45,38"] = "TV2615", ["117,37"] = "KSFO", ["254,36"] = "KSEA"})
  click("mivra19", "HAND BACK")
  wait(1)
  expect(said("dist\\thanks") == 1, "the dispatcher says thanks")
end

-- The departure briefing page's values, by name, as the page shows them.
local function departure_page()
  local e = elements("mivra17")
  local shown = {}
  for i, name in ipairs({"flaps", "speeds", "surface", "departure", "packs", "anti_ice", "weight", "wind",
                         "pushback", "manual", "phase"}) do
    shown[name] = e[i + 2].text
  end
  return shown
end

-- The captain sets up the departure on its page and plays the briefing line by line.
local function departure_page_leg()
  note("the departure briefing page")
  open_window(9400)
  wait(1)
  local shown = departure_page()
  local expected = {flaps = "15", speeds = "DRY", surface = "DRY", departure = "GENERIC", packs = "ON",
                    anti_ice = "N/R", weight = "Under Wgt", wind = "HEADWIND", pushback = "YES", manual = "NO"}
  for name, text in pairs(expected) do
    expect(shown[name] == text, "the page shows " .. name .. " " .. text .. ": " .. tostring(shown[name]))
  end
  expect(phase() ~= 1 or shown.phase == "ENGINEER", "the page shows the phase: " .. tostring(shown.phase))
  click("mivra17", "DEPARTURE VALUE")
  wait(1)
  expect(departure_page().departure == "KSFO P3A" and var("sid") == 1, "the departure is KSFO P3A")
  local lines = {{"FLAPS", "dbrief\\rdy15"}, {"SPEEDS", "dbrief\\dryspeeds"}, {"RUNWAY", "dbrief\\drysur"},
                 {"DEPARTURE", "sid\\ksfo"}, {"PACKS", "dbrief\\packson"}, {"ANTI-ICE", "dbrief\\noice"},
                 {"EMER RTN", "dbrief\\emnoweight"}}
  for _, line in ipairs(lines) do
    wait_silence(120)
    click("mivra17", line[1])
    expect(said(line[2]) == 1, "the " .. line[1] .. " line says " .. line[2])
  end
  click("mivra17", "CLOSE")
  expect(not window_open(9400), "the title strip closes the page")
end

-- The update of the first aircraft command (or key event) with that code, nil if none.
local function first_update(kind, code)
  for _, e in ipairs(transcript()) do
    if e.kind == kind and e.code == code then return e.update end
  end
  return nil
end

-- The RTO briefing on green, and the first officer's actions to phase 110.
local function rto_briefing_leg()
  note("the RTO briefing")
  wait_phase(91, 600)
  wait_silence(120)
  expect(var("green") == 0, "no answer stands when the RTO briefing is due: green " .. tostring(var("green")))
  local sequences = commands(400)   -- START began one
  green()
  wait_phrase("rtobrief\\rtoheadwind", 1)
  wait_phase(100, 2)
  wait_phase(110, 6)
  wait_until(function() return commands(191, 2) == 1 end, 5)
  expect(commands(400) == sequences + 1 and commands(35, 1) == 1, "the briefing begins a sequence, the actions follow")
end

-- Thrust set on green; the first officer calls the roll while the aircraft takes off.
local function takeoff_leg()
  note("thrust set and the takeoff roll")
  wait_silence(60)
  green()
  expect(said("to\\set60") == 1, "the captain's green is answered at once: set60")
  profiles.takeoff()
  wait_phase(120, 10)
  for _, call in ipairs({"to\\stabfo", "to\\thsetfo", "to\\80fo", "to\\v1fo", "to\\vrfo", "to\\posclimbfo"}) do
    expect(said(call) == 1, "the first officer called " .. call .. " once")
  end
  expect(commands(177, 1) == 1, "TO/GA once")
end

-- Heading select, climb thrust and VNAV, the flaps, the after-takeoff checklist, the cabin crew.
local function climb_out_leg()
  note("heading select, climb thrust and VNAV, flaps up, the checklist, the cabin crew")
  green()
  expect(said("to\\hdgca") == 1, "the captain's green is answered at once: hdgca")
  wait_phase(7000, 3)
  green()
  expect(said("to\\ctnavca") == 1, "the captain's green is answered at once: ctnavca")
  wait_until(function() return commands(2, 1) == 1 end, 6)   -- the autopilot with VNAV
  for _, reply in ipairs({"to\\flap5runfo", "to\\flap1runfo", "to\\flapinrunfo"}) do
    wait_silence(30)
    green()
    wait_phrase(reply, 5)
  end
  expect(field(308, "i8") == 0, "the flaps are up")
  for line = 1, 3 do
    wait_silence(30)
    green()
  end
  wait_phase(8000, 1)
  wait_silence(30)
  green()
  expect(said("to\\releaseyes") == 1, "the captain's green is answered at once: releaseyes")
  wait_phase(9000, 1)
  wait_until(function() return commands(511, 2) == 1 end, 10)
  local gear_up, lever_off = first_update("key event", 0x1021F), first_update("command", 507)
  expect(gear_up and lever_off and lever_off - gear_up == 340, "the gear lever goes off 340 updates after gear up")
end

-- To the first clearance, then on to the cruise through 10,000 ft.
local function climb_leg()
  note("1000 to go, the cruise clearance and the 10,000-ft items")
  wait_phrase("misc\\1000togo", 300)
  field(56, "f64", 35000)
  profiles.climb_to(35000, 2500)
  wait_window(19100, 60)
  if loaded("mivra31") then
    local selector_off = commands(315, 0)
    click("mivra31", "EICAS OFF")
    wait_until(function() return commands(315, 0) == selector_off + 1 end, 5)
  end
  for _, item in ipairs({43, 44, 45}) do expect(commands(item, 0) == 1, "the 10,000-ft item " .. item .. " once") end
  expect(said("focon\\lower") == 1, "the first officer reminds the captain to lower the nose once")
  expect(said("misc\\1000togo") == 2, "1000 to go again below the cruise altitude")
  for _, call in ipairs({"to\\hdgca", "to\\ctnavca", "to\\flap5ca", "to\\flap1ca", "to\\flapinca", "to\\atoca1",
                         "to\\atoca2", "to\\atoca3", "to\\releaseyes"}) do
    expect(said(call) == 1, "the captain called " .. call .. " once")
  end
  expect(said("new\\missat") == 0, "the after-takeoff checklist was not forgotten")
end

-- In the cruise the captain hand-flies a while and engages the autopilot again on its panel.
local function autopilot_leg()
  note("the captain disconnects the autopilot, then engages it again on the autopilot panel")
  field(0, "i32", 1)
  wait_phrase("mcp\\apoff", 1)
  wait_seconds(30)
  field(0, "i32", 0)
  wait(1)
  click("mivra5", "A/P ENGAGE")
  expect(said("mcp\\apon") == 1 and commands(2, 1) == 2, "the first officer calls it; the autopilot engages")
  expect(field(0, "i32") == 2, "the autopilot is engaged")
end

-- In the cruise the captain asks the first officer for the flight modes on the mode board, arms
-- LNAV on the larger view of the autopilot panel and asks for the en-route weather on the
-- first officer's command panel.
local function cruise_leg()
  note("the mode board, LNAV on the larger autopilot panel, the en-route weather")
  if loaded("mivra38") then
    local before = said("mode\\pvnavpath")
    click("mivra38", "VP")
    expect(said("mode\\pvnavpath") == before + 1, "the first officer reads VNAV PATH")
    wait_silence(30)
  end
  if loaded("mivra41") then
    open_window(41000)
    wait(1)
    local calls, presses = said("mcp\\lnav"), commands(14, 1)
    click("mivra41", "LNAV")
    expect(said("mcp\\lnav") == calls + 1 and commands(14, 1) == presses + 1,
           "the first officer calls LNAV and presses it (command 14)")
    wait_silence(30)
    close_window(41000)
  end
  if loaded("mivra24") then
    open_window(12000)
    wait(1)
    local before = said("focon\\enwx")
    click("mivra24", "ENR WX")
    expect(said("focon\\enwx") == before + 1, "the captain asks for the en-route weather")
    wait_silence(30)
    close_window(12000)
  end
end

-- The cabin before pushback: the item report answered, the flight attendant's visit at clock 3
-- answered for a normal taxi, and the captain's welcome from the audio panel at clock 2.
local function cabin_leg()
  note("the cabin before pushback")
  wait_window(26000, 120)
  expect(said("fa2\\crewmeals") == 1, "the cabin is short of crew meals")
  click("mivra34", "OKAY")
  fast_forward_to(17000)
  click("mivra29", "TAXI NRM")
  expect(said("fa\\okayclose") == 1 and not window_open(17000), "the flight attendant is told: a normal taxi")
  click("mivra13", "FAST FWD")
  expect(clock() == 2, "two minutes to the departure: " .. tostring(clock()))
  field(936, "i32", 5)              -- the captain's audio panel on the cabin
  wait_window(10000, 5)
  click("mivra22", "WELCOME")
  click("mivra22", "CLOSE")
  field(936, "i32", 0)
  expect(said("capa\\welcome") == 1, "the captain welcomes the passengers")
end

local function pushback_leg()
  note("FAST FWD to the scheduled departure")
  while clock() > 0 do
    click("mivra13", "FAST FWD")
    wait_seconds(2)
  end
  wait_phase(31, 300)               -- PUSHBACK: ready for pushback
end

-- The crew phases from here on, one entry per change, as each update shows them.
local phases = {}
local function record_phase()
  local p = phase()
  if phases[#phases] ~= p then phases[#phases + 1] = p end
end
local function step_until(condition, timeout)
  wait_until(function() record_phase(); return condition() end, timeout)
end
local function press_green()
  wait_silence(120)
  green()
  record_phase()
end

-- The first officer asks on his dialogue; YES, and the captain calls the ground.
local function dialogue_leg()
  note("the first officer reports ready; YES on his dialogue")
  record_phase()
  wait_window(33000, 30)
  click("mivra42", "YES")
  expect(said("misc\\ok") == 1, "the first officer confirms the pushback")
  wait_seconds(5)
  field(632, "i32", 1)              -- the captain signals to the ground
  wait_window(9800, 30)
  expect(said("startcrew\\us\\pb1") == 1, "the American ground crew calls the cockpit")
end

-- Tail right by 30 degrees; the right engine during the push, the left after it.
local function pushback_crew_leg()
  note("the pushback: TAIL RIGHT, ANGLE 30, GO AHEAD")
  click("mivra20", "TAIL")          -- LEFT -> RIGHT
  for _ = 1, 6 do click("mivra20", "ANGLE", "right") end
  wait(1)
  click("mivra20", "GO AHEAD")
  wait(1)
  token(323, 0)                     -- brake released
  wait_phrase("startcrew\\us\\breleased", 5)
  wait_seconds(8)
  red()                             -- start the right engine
  wait(1)
  expect(said("se\\right") == 1, "the first officer starts the right engine")
  step_until(function() return said("startcrew\\pb") >= 4 end, 120)
  expect(math.floor(token(81)) == 340, "the tug stopped on heading 340: " .. token(81))
  token(323, 1)                     -- parking brake set
  wait_phrase("startcrew\\us\\uncouple", 10)
  press_green()                     -- start the left engine
  expect(said("se\\left") == 1, "the first officer starts the left engine")
  step_until(function() return phase() == 32 end, 60)
  step_until(function() return said("startcrew\\pin") == 1 end, 60)
  expect(said("startcrew\\us\\upb8right") == 1, "the ground crew disconnects after the start")
end

local function after_start_leg()
  note("the after-start checklist")
  for _ = 2, 7 do press_green() end
  step_until(function() return phase() == 30 end, 5)
  expect(said("as\\clear") == 1, "the after-start checklist is complete")
end

local function taxi_leg()
  note("taxi at ground speed 20, flaps, control check, review, before-takeoff checklist")
  token(832, 20)
  field(948, "i32", 1)              -- cabin announcements on
  press_green()                     -- flaps 15
  step_until(function() return said("tx\\f15set") == 1 end, 30)
  expect(said("misc\\taxifast") == 1, "one warning of a fast taxi")
  expect(said("pa\\taxi") == 1, "the cabin hears the taxi announcement")
  for _ = 2, 7 do press_green() end
  step_until(function() return said("tx\\cent1") == 4 end, 40)
  for _, callout in ipairs({"tx\\fright", "tx\\fleft", "tx\\fup", "tx\\fdown"}) do
    expect(said(callout) == 1, "the first officer calls " .. callout)
  end
  expect(token(784) == 0 and token(782) == 0, "the yoke is centred after the sweep")
  var("sid", 1)
  press_green()                     -- the takeoff review
  expect(said("toreview\\ksfo") == 1, "the San Francisco takeoff review")
  for _ = 9, 13 do press_green() end
  expect(phase() == 91, "the checklist's last line hands over to the rejected-takeoff briefing")
  wait(1)
  record_phase()
  expect(phase() == 70, "for one update only: then the cabin is asked to take their seats")
  step_until(function() return said("fo\\cabinsecure") == 1 end, 30)
  press_green()                     -- cabin seated
  step_until(function() return var("cstate") == 1 end, 30)
  expect(said("misc\\cabinseat") == 1, "the cabin is seated")
  local expected = {31, 32, 33, 30, 71, 50, 60, 91, 70, 91}
  expect(table.concat(phases, " ") == table.concat(expected, " "),
         "phases in order: " .. table.concat(phases, " "))
end

-- The cabin reported secure lights CABIN SECURE on the main panel.
local function cabin_secure_light()
  wait(1)
  local light = elements("mivra11")[2]
  expect(light.kind == "icon" and light.result == 1, "CABIN SECURE is lit")
end

at_the_gate()
if flows.hub then hub_leg() end
if flows.ground then
  start_leg()
  if flows.departure then departure_page_leg() end
  timeline_leg()
  if flows.papers then papers_leg() end
  briefing_leg()
  if flows.visits then visits_leg() end
end
if flows.ground and flows.cabin then cabin_leg() end
if flows.pushback then
  pushback_leg()
  dialogue_leg()
end
if flows.ground_crew then pushback_crew_leg() end
if flows.ground_crew and flows.taxi then
  after_start_leg()
  taxi_leg()
  if loaded("mivra11") then cabin_secure_light() end
end
-- The taxi leg ends in RTO BRIEF (91), where the departure takes over.
if flows.ground_crew and flows.taxi and flows.departure then
  rto_briefing_leg()
  takeoff_leg()
  climb_out_leg()
  climb_leg()
  if loaded("mivra5") then autopilot_leg() end
  cruise_leg()
end

-- The arrival at Seattle: the page, the descent and briefing, flaps and gear, the captures, the
-- fix check and the minimums, the landing and rollout, the after-landing flow, the APU, the
-- shutdown at the gate and the secure checklist, to the first officer's end-of-flight question,
-- which the captain answers.
local function arrival_leg()
  local arrival = require("arrival")
  if phase() ~= 9000 then
    note("the departure was not flown: the flight is put in cruise at 35,000 ft")
    var("mode", 9000)
    token(60, 0)
    token(61, 280)
    field(56, "f64", 35000)
    fly_altitude(35000, 6000)
    wait_until(function() return token(74) == 35000 end, 600)
  end
  local step = arrival.wait_until
  local cabin_reports = said("fo\\cabinsecure")  -- the cabin reported seated before takeoff
  local flaps_up_events = key_events(0x100DF)
  arrival.destination(35000)
  arrival.page()
  arrival.descend_and_brief()
  expect(said("fo\\cabinsecure") == cabin_reports + 1 and var("cstate") == 1, "the cabin is secure for the landing")
  expect(said("pa\\arrival") == 1, "the captain's arrival announcement")
  expect(sentence("apptdze") == "app\\4 app\\3 app\\2 app\\feetset", "touchdown zone elevation 432")
  arrival.configure()
  expect(phase() == 15000, "APPROACH from flaps 1")
  arrival.final_approach()
  wait_phrase("app\\decideland", 60)
  token(128, 1)                     -- reverse thrust selected
  step(function() return token(60) == 1 end, 120)
  field(284, "i32", 2)              -- the pilot's braking disarms the autobrake
  fly_speed(15, 3)
  step(function() return token(61) < 30 end, 120)
  token(325, 0)                     -- clear of the runway
  step(function() return phase() == 25000 end, 5)
  step(function() return said("pa\\taxigate") == 1 end, 60)
  arrival.green()                   -- the APU
  step(function() return phase() == 40000 end, 5)
  field(644, "i32", 0)              -- the engines shut down at the gate
  step(function() return var("cstate") == 0 end, 60)
  for _ = 2, 8 do arrival.green() end
  wait_window(32000, 60)
  local expected = {10000, 12000, 15000, 20000, 25000, 40000}
  expect(table.concat(arrival.phases, " ") == table.concat(expected, " "),
         "phases in order: " .. table.concat(arrival.phases, " "))
  for _, call in ipairs({"ldg\\spoil", "ldg\\reverse", "ldg\\80", "ldg\\60", "ldg\\manbrakes", "afterldg\\apurun",
                         "secure\\s1", "secure\\s6", "secure\\s7", "engf\\how"}) do
    expect(said(call) == 1, call .. " once")
  end
  expect(key_events(0x100DF) == flaps_up_events + 6 and field(308, "i8") == 0, "the flaps up after landing")
  -- The first officer asks how the flight was; the captain answers it was a good one.
  click("mivra40", "GOOD")
  wait(1)
  expect(said("engf\\good") == 1 and not window_open(32000), "the captain's answer, and the window closes")
end

-- Legs still to come, with the phases each will check:
local still_to_come = {}
if not flows.ground then still_to_come[#still_to_come + 1] = "ground operations (mivra13)" end
if not flows.timeline then still_to_come[#still_to_come + 1] = "pre-departure timeline" end
if not flows.pushback then still_to_come[#still_to_come + 1] = "pushback" end
if not flows.ground_crew then still_to_come[#still_to_come + 1] = "engine start, taxi" end
if not (flows.ground_crew and flows.taxi and flows.departure) then
  still_to_come[#still_to_come + 1] = "takeoff and climb"
end
if loaded("mivra26") then
  arrival_leg()
else
  still_to_come[#still_to_come + 1] = "arrival (mivra26)"
end
if #still_to_come > 0 then
  note("the flight ends here; not flown yet: " .. table.concat(still_to_come, ", "))
else
  note("the flight ends at the arrival gate")
end
