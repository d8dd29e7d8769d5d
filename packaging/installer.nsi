; The pilot's installer of the Talvorn 767 crew, built by `make dist` (packaging/dist.cmake):
;   makensis -DVERSION=<version> -DLAYOUT=<install_layout.nsh>
;            -DFILES=<files.nsh> -DOUTFILE=<setup.exe> installer.nsi
; FILES, written from the shipped files laid out below a simulator folder (the stage), installs
; and removes them one by one, so the uninstaller removes exactly what this installer put there.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include "${LAYOUT}"

!define PRODUCT "Talvorn Level-D 767 Edition"
!define SIMULATOR_KEY "SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Talvorn 767"
!define UNINSTALLER "${TALVORN_LAYOUT_EDITION}\Uninstall Talvorn 767.exe"
!define START_MENU "$SMPROGRAMS\Talvorn"
!define SHORTCUT "${START_MENU}\Talvorn Start Center.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

; Files the pilot changed or added since the installation: they stay, and are named at the end.
Var kept

!include "${FILES}"

; ---- Telling the pilot, also when silent ------------------------------------------------------

; A silent run shows no message box: it writes the text to its standard output as well, for the
; administrator's script that ran it.
!macro TELL_CONSOLE text
  Push $0
  System::Call 'kernel32::GetStdHandle(i -11) p .r0'
  FileWrite $0 "${text}$\r$\n"
  Pop $0
!macroend

; ---- The simulator folder ---------------------------------------------------------------------

; $0: the simulator folder the registry names, as the panel programs find it (the current user's
; AppPath, else the machine's SetupPath, without a trailing backslash, only where fsx.exe is), or "".
Function FindSimulator
  ReadRegStr $0 HKCU "${SIMULATOR_KEY}" "AppPath"
  Call DropTrailingBackslash
  ${IfNot} ${FileExists} "$0\fsx.exe"
    ReadRegStr $0 HKLM "${SIMULATOR_KEY}" "SetupPath"
    Call DropTrailingBackslash
    ${IfNot} ${FileExists} "$0\fsx.exe"
      StrCpy $0 ""
    ${EndIf}
  ${EndIf}
FunctionEnd

Function DropTrailingBackslash
  StrCpy $1 $0 1 -1
  ${If} $1 == "\"
    StrCpy $0 $0 -1
  ${EndIf}
FunctionEnd

Function .onInit
  ; /D= names the folder itself; else the registry does.
  ${If} $INSTDIR == ""
    Call FindSimulator
    StrCpy $INSTDIR $0
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "${PRODUCT} is already installed in$\r$\n$\r$\n$0$\r$\n$\r$\nPlease remove it first (Add or Remove Programs), then install this version." /SD IDOK
    !insertmacro TELL_CONSOLE "${PRODUCT} is already installed in $0: remove it first."
    SetErrorLevel 3
    Quit
  ${EndIf}
  ${If} ${Silent}
    Call CheckSimulatorFolder
  ${EndIf}
FunctionEnd

; The chosen folder must be the simulator's: the crew goes into its Gauges, sound and SimObjects.
Function CheckSimulatorFolder
  ${If} $INSTDIR == ""
  ${OrIfNot} ${FileExists} "$INSTDIR\fsx.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "fsx.exe is not in this folder:$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nPlease choose the folder of Flight Simulator X, the one that holds fsx.exe." /SD IDOK
    !insertmacro TELL_CONSOLE "Not installed: fsx.exe is not in the folder $\"$INSTDIR$\"."
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    Abort
  ${EndIf}
FunctionEnd

; ---- Pages ------------------------------------------------------------------------------------

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose the Flight Simulator X folder, the one that holds fsx.exe (Setup proposes the folder the simulator recorded). The crew's gauges, phrases and Start Center go into it, and the crew is added to the Level-D 767's panel.cfg; the aircraft's own file is kept beside it."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Flight Simulator X folder"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckSimulatorFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${TALVORN_LAYOUT_HANGAR}"
!define MUI_FINISHPAGE_RUN_TEXT "Open the Talvorn Start Center"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; ---- Install ----------------------------------------------------------------------------------

Section "Talvorn 767 crew"
  !insertmacro TALVORN_INSTALL_FILES
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Talvorn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${TALVORN_LAYOUT_HANGAR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${TALVORN_SIZE_KB}

  SetShellVarContext all
  CreateDirectory "${START_MENU}"
  SetOutPath "$INSTDIR\${TALVORN_LAYOUT_START_CENTER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${TALVORN_LAYOUT_HANGAR}"

  ; The crew into the 767's panel.cfg, in the folder installed into.
  DetailPrint "Adding the crew to the Level-D 767's panel.cfg"
  ExecWait '"$INSTDIR\${TALVORN_LAYOUT_SETASIDE}" "$INSTDIR"'
SectionEnd

; ---- Uninstall --------------------------------------------------------------------------------

Function un.onInit
  ; The uninstaller lives in the edition's folder; the simulator folder is above it.
  GetFullPathName $INSTDIR "$INSTDIR\${TALVORN_EDITION_TO_SIMULATOR}"
FunctionEnd

Section "Uninstall"
  ; The aircraft's own panel.cfg back first, while putback is still there.
  DetailPrint "Putting the Level-D 767's own panel.cfg back"
  ExecWait '"$INSTDIR\${TALVORN_LAYOUT_PUTBACK}" "$INSTDIR"'

  StrCpy $kept ""
  !insertmacro TALVORN_REMOVE_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  !insertmacro TALVORN_REMOVE_FOLDERS

  SetShellVarContext all
  Delete "${SHORTCUT}"
  RMDir "${START_MENU}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ${If} $kept != ""
    DetailPrint "Kept, changed or added since the installation:$kept"
    MessageBox MB_OK|MB_ICONINFORMATION "These files were changed or added after ${PRODUCT} was installed, and have been kept:$\r$\n$kept" /SD IDOK
    !insertmacro TELL_CONSOLE "Kept, changed or added since the installation:$kept"
  ${EndIf}
SectionEnd
