; How the installer puts each shipped file in place and the uninstaller takes it away again; the
; list of files that uses these is written by packaging/dist.cmake.

; The folders the installation made, recorded under the uninstall key: only those are removed
; again, and a file left in one of them is named to the pilot.
!define TALVORN_FOLDERS_KEY "${UNINSTALL_KEY}\Folders"

!macro TALVORN_MAKE_FOLDER folder
  ${IfNot} ${FileExists} "$INSTDIR\${folder}\*.*"
    CreateDirectory "$INSTDIR\${folder}"
    WriteRegStr HKLM "${TALVORN_FOLDERS_KEY}" "${folder}" "made"
  ${EndIf}
!macroend

; A file of the same name that is already there (another add-on's sound library, say) is kept
; aside and comes back at removal.
!macro TALVORN_INSTALL_FILE folder place name source
  SetOutPath "$INSTDIR\${folder}"
  ${If} ${FileExists} "$INSTDIR\${place}${name}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${place}${name}.talvorn_replaced"
    Rename "$INSTDIR\${place}${name}" "$INSTDIR\${place}${name}.talvorn_replaced"
  ${EndIf}
  File "/oname=${name}" "${source}"
!macroend

; A file goes only while it is the one installed (it keeps the time the build gave it); one the
; pilot changed stays, and is named unless its folder's listing names it.
!macro TALVORN_REMOVE_FILE folder place name source
  ${If} ${FileExists} "$INSTDIR\${place}${name}"
    GetFileTime "$INSTDIR\${place}${name}" $R0 $R1
    GetFileTimeLocal "${source}" $R2 $R3
    ${If} $R0 == $R2
    ${AndIf} $R1 == $R3
      Delete "$INSTDIR\${place}${name}"
      ${If} ${FileExists} "$INSTDIR\${place}${name}.talvorn_replaced"
        Rename "$INSTDIR\${place}${name}.talvorn_replaced" "$INSTDIR\${place}${name}"
      ${EndIf}
    ${Else}
      ReadRegStr $R4 HKLM "${TALVORN_FOLDERS_KEY}" "${folder}"
      ${If} $R4 == ""
        StrCpy $kept "$kept$\r$\n  ${place}${name}"
      ${EndIf}
      ${If} ${FileExists} "$INSTDIR\${place}${name}.talvorn_replaced"
        StrCpy $kept "$kept$\r$\n  ${place}${name}.talvorn_replaced"
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

; A folder the installation made goes when it is empty; the files left in it are named.
!macro TALVORN_REMOVE_FOLDER folder
  ReadRegStr $R4 HKLM "${TALVORN_FOLDERS_KEY}" "${folder}"
  ${If} $R4 != ""
    RMDir "$INSTDIR\${folder}"
    ${If} ${FileExists} "$INSTDIR\${folder}\*.*"
      FindFirst $R0 $R1 "$INSTDIR\${folder}\*.*"
      ${DoWhile} $R1 != ""
        ${IfNot} ${FileExists} "$INSTDIR\${folder}\$R1\*.*"
          StrCpy $kept "$kept$\r$\n  ${folder}\$R1"
        ${EndIf}
        FindNext $R0 $R1
      ${Loop}
      FindClose $R0
    ${EndIf}
  ${EndIf}
!macroend
