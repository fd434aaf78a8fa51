; The Windows installer: the deployed programs, their DLLs and plugins, the font and the samples,
; a Start-menu entry, Kerfan in "Open with" for .dat files, and an uninstaller.
; makensis -DVERSION=X.Y.Z -DDEPLOY=folder -DICON=kerfan.ico -DOUTFILE=setup.exe kerfan.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define KEY_UNINSTALL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kerfan"
!define PROGID "Kerfan.Document"

Name "Kerfan ${VERSION}"
Caption "Kerfan 裂缝宽度 ${VERSION} 安装"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kerfan"
InstallDirRegKey HKLM "${KEY_UNINSTALL}" "InstallLocation"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "Kerfan"
VIAddVersionKey /LANG=2052 "FileDescription" "Kerfan 裂缝宽度 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Kerfan developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetRegView 64
    SetOutPath "$INSTDIR"
    File /r "${DEPLOY}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext all
    CreateDirectory "$SMPROGRAMS\Kerfan"
    CreateShortcut "$SMPROGRAMS\Kerfan\Kerfan 裂缝宽度.lnk" "$INSTDIR\kerfan.exe"
    CreateShortcut "$SMPROGRAMS\Kerfan\示例文件.lnk" "$INSTDIR\kerfan.exe" '"$INSTDIR\sample\sample.dat"'
    CreateShortcut "$SMPROGRAMS\Kerfan\卸载 Kerfan.lnk" "$INSTDIR\uninstall.exe"

    ; Listed under "Open with" for .dat files without taking the extension from other programs.
    WriteRegStr HKLM "Software\Classes\.dat\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "裂缝宽度测量文件"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\kerfan.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\kerfan.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\Applications\kerfan.exe\shell\open\command" "" '"$INSTDIR\kerfan.exe" "%1"'
    WriteRegStr HKLM "Software\Classes\Applications\kerfan.exe\SupportedTypes" ".dat" ""

    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayName" "Kerfan 裂缝宽度"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "Publisher" "Kerfan"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "DisplayIcon" "$INSTDIR\kerfan.exe,0"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY_UNINSTALL}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY_UNINSTALL}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY_UNINSTALL}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY_UNINSTALL}" "NoRepair" 1
    ; Explorer reads the associations again.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section Uninstall
    SetRegView 64
    SetShellVarContext all
    RMDir /r "$SMPROGRAMS\Kerfan"
    DeleteRegValue HKLM "Software\Classes\.dat\OpenWithProgids" "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
    DeleteRegKey HKLM "Software\Classes\Applications\kerfan.exe"
    DeleteRegKey HKLM "${KEY_UNINSTALL}"
    RMDir /r "$INSTDIR"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
