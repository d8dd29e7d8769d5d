// Panel configuration files for the tests: an airliner's own panel.cfg in the shape such files
// have (2D windows, popups, [Views], two virtual-cockpit sections, comments, CRLF line endings),
// a crew file in the shape of the crew's own, and the airliner's file with that crew added.
#pragma once

#include <string>

namespace talvorn::testfiles {

// The text with every "\n" written as "\r\n".
inline std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The airliner's file in three parts: up to the end of its titles, up to the end of its
// [Window00] entries, and the rest. The crew's lines go in after the first two and at the end.
inline const std::string kAirlinerTitles = crlf(R"(// Panel configuration of the Test Airliner 300
// 2D panels, popups and the virtual cockpit.

[Window Titles]
Window00=Main Panel
Window01=Overhead Panel
Window02=Pedestal
Window03=CDU
Window05=GPS
)");
inline const std::string kAirlinerMainPanel = crlf(R"(
//--------------------------------------------------------
[Window00]
file=panel_background.bmp
size_mm=1024,768
position=7
visible=1
ident=MAIN_PANEL
window_size_ratio=1.000
gauge00=TA_Airliner!Attitude,    300,100,200,200
gauge01=TA_Airliner!Altimeter,   520,100,150,150
gauge02=TA_Airliner!Airspeed,    130,100,150,150
gauge03=TA_Airliner!EICAS_Upper, 700,80,220,220 // upper EICAS
)");
inline const std::string kAirlinerRest = crlf(R"(
//--------------------------------------------------------
[Window01]
size_mm=1024,600
position=1
visible=0
ident=OVERHEAD_PANEL
gauge00=TA_Airliner!Overhead, 0,0,1024,600

[Window02]
size_mm=800,400
position=8
visible=0
ident=10
gauge00=TA_Airliner!Pedestal, 0,0,800,400

[Window03]
size_mm=340,460
ident=15
gauge00=TA_Airliner!CDU, 0,0,340,460

[Window05]
size_mm=456,378
ident=GPS_PANEL
gauge00=fs9gps!gps_500, 0,0,456,378

//--------------------------------------------------------
[Views]
VIEW_FORWARD_WINDOWS=MAIN_PANEL,OVERHEAD_PANEL
VIEW_FORWARD_DIR=5.000, 0.000, 0.000

//--------------------------------------------------------
[VCockpit01]
file=$vc_01
size_mm=1024,1024
pixel_size=1024,1024
texture=$VC01
gauge00=TA_Airliner!Attitude, 0,0,256,256

[VCockpit02]
file=$vc_02
size_mm=512,512
pixel_size=512,512
texture=$VC02
gauge00=TA_Airliner!CDU, 0,0,512,512

[Color]
Day=255,255,255
Night=255,255,255
Luminous=215,100,100

[Default View]
X=0
Y=0
SIZE_X=8192
SIZE_Y=4500
)");
inline const std::string kAirliner = kAirlinerTitles + kAirlinerMainPanel + kAirlinerRest;

inline const std::string kCrew = crlf(R"(// The crew's windows.

[Window Titles]
Window00=Main Panel
Window01=Talvorn Ground Operations
Window02=Talvorn Engineer Dialog

[Window00]
size_mm=1600,1200
position=7
visible=1
ident=MAIN_PANEL
gauge00=talvorn\767\mivra1!mivra1,            0,0,796,387
gauge01=talvorn\767\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3

[Window01]
size_mm=194,335
position=4
visible=0
ident=9000
gauge00=talvorn\767\mivra13!mivra13, 0,0,194,335

[Window02]
size_mm=220,100
visible=0
ident=9100
gauge00=talvorn\767\mivra14!mivra14, 0,0,220,100
)");

// What kCrew adds to the airliner: its titles and windows numbered after the airliner's Window05,
// its main-panel gauges after the airliner's gauge03, scaled from the crew's 1600 x 1200 to the
// airliner's 1024 x 768.
inline const std::string kAirlinerWithCrew = kAirlinerTitles + crlf(R"(Window06=Talvorn Ground Operations
Window07=Talvorn Engineer Dialog
)") + kAirlinerMainPanel + crlf(R"(gauge04=talvorn\767\mivra1!mivra1,            0,0,509,247
gauge05=talvorn\767\pelto0!pelto0,         32,32,6,6, Gx4A Rx4E GBUTTON2 RBUTTON3
)") + kAirlinerRest + crlf(R"(
[Window06]
size_mm=194,335
position=4
visible=0
ident=9000
gauge00=talvorn\767\mivra13!mivra13, 0,0,194,335

[Window07]
size_mm=220,100
visible=0
ident=9100
gauge00=talvorn\767\mivra14!mivra14, 0,0,220,100
)");

}  // namespace talvorn::testfiles
