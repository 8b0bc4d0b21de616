; The installer of Vemora, made by MakeRelease.cmake, which defines the project's
; PRODUCT, VERSION, VENDOR and COPYRIGHT, the pictures ICON, HEADER and WELCOME,
; OUTFILE, COMPRESSOR and the two lists of files INSTALL_FILES and UNINSTALL_FILES.
; Silent with /S, for the installer and the uninstaller alike.
Unicode true
SetCompressor /SOLID ${COMPRESSOR}
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_KEY "Software\${VENDOR}\${PRODUCT}"
; Opening a cover package installs it: the extension is the installing user's,
; so a user without administrator rights can open one downloaded file.
!define PACKAGE_CLASS "${PRODUCT}.CoverPackage"
!define CLASSES_KEY "Software\Classes"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${PRODUCT_KEY}" "InstallDir"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

; The program's own icon and pictures drawn by tools/covergen, not NSIS's.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vemora.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "${PRODUCT}"
  ; The Start-menu entry is for every user of the machine, as the program folder is.
  SetShellVarContext all
!include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Vemora.exe"

  WriteRegStr HKLM "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vemora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  WriteRegStr HKCU "${CLASSES_KEY}\.vmcover" "" "${PACKAGE_CLASS}"
  WriteRegStr HKCU "${CLASSES_KEY}\${PACKAGE_CLASS}" "" "Vemora cover package"
  WriteRegStr HKCU "${CLASSES_KEY}\${PACKAGE_CLASS}\DefaultIcon" "" '"$INSTDIR\Vemora.exe",0'
  WriteRegStr HKCU "${CLASSES_KEY}\${PACKAGE_CLASS}\shell\open\command" "" '"$INSTDIR\Vemora.exe" --install-cover "%1"'
  ; SHCNE_ASSOCCHANGED, so Explorer shows the icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; Only what the installer put there goes: the settings, user keymaps and user
; covers in the user's application-data folder stay, and so does anything else
; in the folder.
Section "Uninstall"
  SetShellVarContext all
!include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKLM "Software\${VENDOR}"
  ; The extension goes only while it is still Vemora's.
  ReadRegStr $0 HKCU "${CLASSES_KEY}\.vmcover" ""
  StrCmp $0 "${PACKAGE_CLASS}" 0 +2
    DeleteRegKey HKCU "${CLASSES_KEY}\.vmcover"
  DeleteRegKey HKCU "${CLASSES_KEY}\${PACKAGE_CLASS}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
