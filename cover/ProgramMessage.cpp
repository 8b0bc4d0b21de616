/*
 * Looks up an exception's message in the English text table, using a provider and generator that
 * live for one call.
 */
#include "cover/ProgramMessage.h"

#include "core/ExceptionMessageGenerator.h"
#include "core/TextTable.h"
#include "core/TextTableMessageProvider.h"

std::string ProgramMessage(Exception* e)
{
    TextTableMessageProvider provider(EnglishTexts());
    ExceptionMessageGenerator generator(&provider);
    std::string message;
    generator.GenerateMessage(e, message);
    return message;
}
