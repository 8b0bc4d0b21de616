/* The dialog templates of the framework and control tests. */
#define IDD_TEST_DIALOG 100
#define IDD_CONTROLS_DIALOG 101

#define IDC_TEST_EDIT 1000
#define IDC_TEST_LIST 1001
#define IDC_TEST_COMBO 1002
#define IDC_TEST_BUTTON 1003
#define IDC_TEST_KEY 1004
