/*
 * Turns whatever was thrown into an Exception to show, or into nothing for EAbort, and then picks
 * its display text, so that an error left without a message still shows something.
 */
#include "ErrorShown.h"

#include "GuiMessages.h"
#include "Messages.h"
#include "VisibleText.h"

#include <exception>
#include <new>

std::optional<Exception> HandledError() {
    try {
        // With no exception being handled, this rethrow would call std::terminate.
        throw;
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const Exception& Error) {
        return Error;
    } catch (const std::bad_alloc&) {
        return Exception(Messages::OutOfMemory("handling an event of the window"));
    } catch (const std::exception& Error) {
        return Exception(Error.what());
    } catch (...) {
        return Exception("");  // shown as an error without text of its own
    }
}

AnsiString ShownErrorText(const Exception& Error) {
    const AnsiString& Message = Error.Message();
    return Message.empty() ? GuiMessages::ErrorWithoutText() : VisibleText(Message);
}
