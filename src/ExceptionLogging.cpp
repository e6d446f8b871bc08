/*
 * Rethrows the exception being handled to find out its type, then logs it.
 */
#include "ExceptionLogging.h"

#include <Log.h>

#include <boost/exception/exception.hpp>

#include <exception>
#include <stdexcept>

namespace ServerClient
{

void logCurrentException(std::string const& scope, int const line)
{
    try
    {
        // Needs an active exception: outside a catch block a bare throw calls std::terminate.
        throw;
    }
    catch (std::exception const& error)
    {
        LogException(scope, line, error);
    }
    catch (boost::exception const& error)
    {
        LogException(scope, line, error);
    }
    catch (...)
    {
        LogException(scope, line, std::runtime_error("unknown exception"));
    }
}

} // namespace ServerClient
