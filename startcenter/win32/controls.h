// Resource and control identifiers of the Start Center's window, shared by the resource script
// and the code. The controls carry the names the pilot's documentation gives them.
#pragma once

// Resources.
#define IDI_HANGAR 1
#define IDB_BANNER 10
#define IDB_PANEL_SWITCH 11
#define IDB_SOUND_LIBRARY 12
#define IDB_MANUAL 13
#define IDB_LOADSHEET 14
#define IDD_TAB_A320 100
#define IDD_TAB_767 101
#define IDD_TAB_747 102
#define IDD_TAB_C172 103

// The main window.
#define tabMain 200
#define lbTitle 201
#define lbDesc 202
#define lbUTC 203
#define lbClock 204
#define imgBanner 205
#define btnWeb 210
#define btnExitFS9 211
#define btnExit 212

// A browser tab: the page, the address line under it, and the fallback's link and button.
#define browserPage 220
#define browserAddress 221
#define browserLink 222
#define btnOpenInBrowser 223

// Level-D 767 tab.
#define btnToggle767PanelCfg 300
#define lbPanelCfgStat 301
#define btnCopyGauDll767 302
#define lbCopyGauDll767 303
#define btnDocs 304
#define lbDocs 305
#define btnPrintLoading 306
#define lbPrintLoading 307
#define cbGreenBtn767 310
#define cbRedBtn767 311
#define cbGreenJoy767 312
#define cbRedJoy767 313
#define btnSaveJoyBtnCfg767 314
#define btnRestoreJoyBtnCfg767 315

// A flight data box's label: the box's identifier plus this.
#define DATA_LABEL_OFFSET 50

// FSX 747 tab: the flight data boxes in the order of the data file's keys.
#define edPilot747 400
#define edDep747 401
#define edArr747 402
#define edSid747 403
#define edAcReg747 404
#define edCallsign747 405
#define edInitialAlt747 406
#define edDepTime747 407
#define edDepFreq747 408
#define btnSave747Data 410
#define btnToggle747PanelCfg 411
#define lbPanelCfgStat747 412
#define btnCopyGauDll747 413
#define lbCopyGauDll747 414
#define btn747Doc 415
#define lb747Doc 416

// FSX C172 tab.
#define gbC172Options 500
#define btnToggleC172PanelCfg 501
#define lbPanelCfgStatC172 502
#define btnCopyGauDllC172 503
#define lbCopyGauDllC172 504
#define btnC172Doc 505
#define lbC172Doc 506

// FeelThere A320 tab.
#define edPilotA320 600
#define edDepA320 601
#define edArrA320 602
#define edDepRwyA320 603
#define edArrRwyA320 604
#define btnSaveFeelThereA320Data 610
#define btnRestoreFeelThereA320PnlCfgs 611
#define lbPanelCfgStatA320F 612
#define btnRestoreFeelThereA320GauSnd 613
#define lbRestoreFeelThereA320GauSnd 614
#define btnFeelThereA320Manual 615
#define lbFeelThereA320Manual 616
#define cbGreenBtn 620
#define cbRedBtn 621
#define cbGreenJoy 622
#define cbRedJoy 623
#define btnSaveJoyBtnCfg 624
#define btnRestoreJoyBtnCfg 625

// Each edition page's content panel, the part centred in its tab.
#define pnlContent 700
