#pragma once

#include "Exceptions.h"
#include "RawDataFile.h"

#include <functional>
#include <string>

// What constructing a TRawDataFile on "TEST.TXT" with the earlier file
// released at EarlierRelease gave: the
// error class and message it raised, or what Inspect reports of the
// constructed instance.
inline std::string ConstructionOutcome(
    const std::function<std::string(TRawDataFile&)>& Inspect = [](TRawDataFile&) { return "constructed"; },
    ReleaseBy EarlierRelease = ReleaseBy::Thread) {
    try {
        TRawDataFile Data("TEST.TXT", ConversionSettings::Default(), EarlierRelease);
        return Inspect(Data);
    } catch (const EConvertError& Error) {
        return "EConvertError: " + Error.Message();
    } catch (const EFCreateError& Error) {
        return "EFCreateError: " + Error.Message();
    } catch (const EFOpenError& Error) {
        return "EFOpenError: " + Error.Message();
    } catch (const EReadError& Error) {
        return "EReadError: " + Error.Message();
    } catch (const EWriteError& Error) {
        return "EWriteError: " + Error.Message();
    } catch (const Exception& Error) {
        return "Exception: " + Error.Message();
    }
}
