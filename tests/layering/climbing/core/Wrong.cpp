// Planted for the layering check: the foundation must not reach the UI logic.
#include "../ui/UIManager.h"
