/*
 * Stores exp twice: as the what() text and for exp().
 */
#include "server/ApiRefusal.h"

namespace server {

ApiRefusal::ApiRefusal(int code, std::string exp, int httpStatus)
    : std::runtime_error(exp), code_(code), exp_(std::move(exp)), httpStatus_(httpStatus) {}

}  // namespace server
