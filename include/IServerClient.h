#pragma once

namespace ServerClient
{

// Root of every gateway service client the host holds.
class IServerClient
{
public:
    virtual ~IServerClient() {}
    // Brings up the service's connection through the host's communications manager.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
};

} // namespace ServerClient
