/* String IDs of the test program's own string table (WinUIMessageProviderTest.rc.in);
   plain #define lines, since the resource compiler reads this file too. */
#ifndef VEMORA_WIN_UI_MESSAGE_PROVIDER_TEST_IDS_H
#define VEMORA_WIN_UI_MESSAGE_PROVIDER_TEST_IDS_H

#define IDS_TEST_TEMPLATE 100
#define IDS_TEST_ASCII_300 101
#define IDS_TEST_JAPANESE_127 102
#define IDS_TEST_JAPANESE_128 103
#define IDS_TEST_A_JAPANESE_127 104
#define IDS_TEST_JAPANESE_200 105
#define IDS_TEST_JAPANESE_1000 106
#define IDS_TEST_MISSING 107
#define IDS_TEST_EMOJI_63 108
#define IDS_TEST_EMOJI_64 109
#define IDS_TEST_A_EMOJI_63 110

#endif
