#pragma once
// The words the program itself shows for a failure, in English, so a cover
// author reads what a user would.
#include <string>

class Exception;

std::string ProgramMessage(Exception* e);
