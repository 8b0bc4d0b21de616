/* The dialog template of the framework tests. */
#define IDD_TEST_DIALOG 100
