/* Numbers of the menu, dialogs, controls and strings that the program and every
   language pack carry. The resource scripts include this file too, so it holds
   nothing but plain #define lines that windres understands.
   Packs built by others rely on these numbers: never renumber one. */
#ifndef VEMORA_RESOURCE_ID_H
#define VEMORA_RESOURCE_ID_H

/* Pictures, always taken from the program itself. */
#define IDI_VEMORA 128
#define IDB_ABOUT_PICTURE 129

/* The main window's context menu and its commands. */
#define IDR_MAIN_CONTEXT_MENU 7000
#define IDM_ABOUT_VEMORA 40000
#define IDM_COVER_BROWSER 40001
#define IDM_MINIMIZE 40002
#define IDM_CLOSE 40003
#define IDM_ABOUT_COVER 40004
#define IDM_ALWAYS_ON_TOP 40005
#define IDM_LOCK_POSITION 40006
#define IDM_PREFERENCES 40007
#define IDM_RADIX_HEX 40008
#define IDM_RADIX_DECIMAL 40009
#define IDM_RADIX_OCTAL 40010
#define IDM_RADIX_BINARY 40011

/* The Zoom submenu, which the program adds to the context menu itself so that
   packs made without it keep working: Auto, then one item per step. */
#define IDM_ZOOM_AUTO 40100
#define IDM_ZOOM_100 40101
#define IDM_ZOOM_125 40102
#define IDM_ZOOM_150 40103
#define IDM_ZOOM_175 40104
#define IDM_ZOOM_200 40105
#define IDM_ZOOM_250 40106
#define IDM_ZOOM_300 40107

/* Dialog templates. */
#define IDD_ABOUT 5000
#define IDD_COVER_BROWSER 5001
#define IDD_ABOUT_COVER 5002
#define IDD_PREFERENCES 5003
#define IDD_EDIT_KEYMAP 5004

/* Controls shared by every dialog; the values are the system's own. */
#define IDC_STATIC (-1)
#define IDC_DIALOG_OK 1
#define IDC_DIALOG_CANCEL 2
#define IDC_DIALOG_CLOSE 8

/* About box. */
#define IDC_ABOUT_PICTURE 1011
#define IDC_ABOUT_PRODUCT 1012
#define IDC_ABOUT_VERSION 1004
#define IDC_ABOUT_COPYRIGHT 1008

/* Cover browser. */
#define IDC_COVER_LIST 1002
#define IDC_COVER_REFRESH 1003
#define IDC_COVER_APPLY 1001
#define IDC_COVER_REMOVE 1040

/* About this cover. */
#define IDC_COVER_NAME 1005
#define IDC_COVER_DESCRIPTION 1006
#define IDC_COVER_AUTHOR 1007

/* Preferences. */
#define IDC_OPACITY_LABEL 1014
#define IDC_OPACITY_LOW_LABEL 1017
#define IDC_OPACITY_SLIDER 1015
#define IDC_OPACITY_HIGH_LABEL 1018
#define IDC_EDGE_LABEL 1019
#define IDC_EDGE_LOW_LABEL 1020
#define IDC_EDGE_SLIDER 1016
#define IDC_EDGE_HIGH_LABEL 1021
#define IDC_LANGUAGE_COMBO 1013
#define IDC_KEYMAP_COMBO 1022
#define IDC_KEYMAP_EDIT 1023
#define IDC_KEYMAP_DUPLICATE 1024
#define IDC_KEYMAP_DELETE 1025

/* Keymap editor (its name field shares its number with the cover name). */
#define IDC_KEYMAP_NAME 1005
#define IDC_FUNCTION_LIST 1026
#define IDC_CURRENT_KEY_LIST 1027
#define IDC_REMOVE_KEY 1030
#define IDC_KEY_CAPTURE 1031
#define IDC_ASSIGNED_FUNCTION 1029
#define IDC_ASSIGN_KEY 1028

/* Names and labels. */
#define IDS_APP_NAME 10000
#define IDS_COLUMN_NAME 10001
#define IDS_COLUMN_DESCRIPTION 10002
#define IDS_COPY_SUFFIX 10003

/* Names of the key functions: the text of function n is IDS_FUNCTION_BASE + n. */
#define IDS_FUNCTION_BASE 10100
#define IDS_FUNCTION_0 10100
#define IDS_FUNCTION_1 10101
#define IDS_FUNCTION_2 10102
#define IDS_FUNCTION_3 10103
#define IDS_FUNCTION_4 10104
#define IDS_FUNCTION_5 10105
#define IDS_FUNCTION_6 10106
#define IDS_FUNCTION_7 10107
#define IDS_FUNCTION_8 10108
#define IDS_FUNCTION_9 10109
#define IDS_FUNCTION_A 10110
#define IDS_FUNCTION_B 10111
#define IDS_FUNCTION_C 10112
#define IDS_FUNCTION_D 10113
#define IDS_FUNCTION_E 10114
#define IDS_FUNCTION_F 10115
#define IDS_FUNCTION_POINT 10116
#define IDS_FUNCTION_CLEAR 10117
#define IDS_FUNCTION_BACKSPACE 10118
#define IDS_FUNCTION_EQUAL 10119
#define IDS_FUNCTION_PLUS 10120
#define IDS_FUNCTION_MINUS 10121
#define IDS_FUNCTION_TIMES 10122
#define IDS_FUNCTION_DIVIDE 10123
#define IDS_FUNCTION_NEGATE 10124
#define IDS_FUNCTION_HEX 10125
#define IDS_FUNCTION_DECIMAL 10126
#define IDS_FUNCTION_OCTAL 10127
#define IDS_FUNCTION_BINARY 10128
#define IDS_FUNCTION_MINIMIZE 10129
#define IDS_FUNCTION_CLOSE 10130

/* Questions and refusals of the dialogs. */
#define IDS_DISCARD_CHANGES 10985
#define IDS_ENTER_KEYMAP_NAME 10986
#define IDS_KEYMAP_IN_USE 10987
#define IDS_CONFIRM_DELETE_KEYMAP 10988
#define IDS_INVALID_KEYMAP_SELECTION 10989
#define IDS_KEYMAP_SELECTION_FAILED 10990
#define IDS_KEYMAP_LOAD_FAILED 10991
#define IDS_INVALID_LANGUAGE_SELECTION 10992
#define IDS_LANGUAGE_SELECTION_FAILED 10993

/* Start-up and settings failures. */
#define IDS_COVER_BROWSER_FAILED 10994
#define IDS_SETTINGS_LOAD_FAILED 10995
#define IDS_SETTINGS_FOLDER_FAILED 10996
#define IDS_MAIN_WINDOW_FAILED 10997
#define IDS_SETTINGS_SAVE_FAILED 10998
#define IDS_ERROR_OCCURRED 10999

/* XML errors. */
#define IDS_POSITION_SUFFIX 11000
#define IDS_XML_ERROR 11001
#define IDS_XML_NO_MATCH_START_TAG 11002
#define IDS_XML_INVALID_PARENT 11003
#define IDS_XML_MISSING_ATTRIBUTE 11004
#define IDS_XML_UNKNOWN_TAG 11005

/* Cover definition errors. */
#define IDS_COVERDEF_ERROR 11100
#define IDS_COVERDEF_UNKNOWN_ID 11101
#define IDS_COVERDEF_UNKNOWN_CLASS 11102
#define IDS_COVERDEF_UNKNOWN_TYPE 11103
#define IDS_COVERDEF_VALIDATION_FAILED 11104
#define IDS_COVERDEF_BAD_COLOR 11105
#define IDS_COVERDEF_UNSUPPORTED_VERSION 11106
#define IDS_COVERDEF_NOT_A_COVER 11107

/* Skin errors. */
#define IDS_SKIN_ERROR 11200
#define IDS_SKIN_BAD_INIT 11201

/* File errors. */
#define IDS_FILE_ERROR 11300
#define IDS_FILE_NAME_SUFFIX 11301
#define IDS_FILE_ACCESS_DENIED 11302
#define IDS_FILE_DEVICE_FULL 11303
#define IDS_FILE_ALREADY_EXISTS 11304
#define IDS_FILE_NOT_FOUND 11305
#define IDS_FILE_IO_ERROR 11306
#define IDS_FILE_SHARING_VIOLATION 11307

/* Bitmap errors. */
#define IDS_BITMAP_ERROR 11400
#define IDS_BITMAP_BROKEN 11401
#define IDS_BITMAP_UNKNOWN_FORMAT 11402

#define IDS_OUT_OF_MEMORY 11500

/* Path errors. */
#define IDS_PATH_ERROR 11600
#define IDS_PATH_NOT_RELATIVE 11601

/* Window errors. */
#define IDS_UI_ERROR 11700
#define IDS_UI_MENU_FAILED 11701
#define IDS_UI_DIALOG_FAILED 11702

/* The Zoom submenu's caption and items, one template for every step (its
   argument the percent); a pack without them shows English. */
#define IDS_ZOOM_MENU 12000
#define IDS_ZOOM_AUTO 12001
#define IDS_ZOOM_STEP 12002

/* What a screen reader is told about the main window's face. Packs made before
   these texts existed lack them; the English ones stand in. */
#define IDS_ACCESSIBLE_DISPLAY 12100
#define IDS_ACCESSIBLE_ERROR 12101
#define IDS_ACCESSIBLE_PRESS 12102

/* Installing and removing covers: packages and their refusals. */
#define IDS_PACKAGE_ERROR 12200
#define IDS_PACKAGE_DAMAGED 12201
#define IDS_PACKAGE_ARCHIVE_TOO_LARGE 12202
#define IDS_PACKAGE_TOO_MANY_ENTRIES 12203
#define IDS_PACKAGE_TOTAL_TOO_LARGE 12204
#define IDS_PACKAGE_ENTRY_TOO_LARGE 12205
#define IDS_PACKAGE_RATIO_TOO_HIGH 12206
#define IDS_PACKAGE_SIZE_MISMATCH 12207
#define IDS_PACKAGE_UNSAFE_NAME 12208
#define IDS_PACKAGE_DEVICE_NAME 12209
#define IDS_PACKAGE_CASE_CONFLICT 12210
#define IDS_PACKAGE_DUPLICATE_NAME 12211
#define IDS_PACKAGE_NOT_REGULAR 12212
#define IDS_PACKAGE_ENCRYPTED 12213
#define IDS_PACKAGE_UNSUPPORTED_METHOD 12214
#define IDS_PACKAGE_WRONG_TYPE 12215
#define IDS_PACKAGE_NO_COVER 12216
#define IDS_COVER_INSTALL_REFUSED 12230
#define IDS_COVER_INSTALL_WARNINGS 12231
#define IDS_COVER_REPLACE 12232
#define IDS_COVER_REMOVE_CONFIRM 12233
#define IDS_COVER_REMOVE_PROGRAM 12234
#define IDS_COVER_SOURCE_UNKNOWN 12235

/* Notices about a language pack that failed to load; only the program carries
   them, since they must be readable whatever pack failed. */
#define IDS_LANGPACK_COMMAND_LINE_FAILED 19000
#define IDS_LANGPACK_SETTING_FAILED 19001

#endif
