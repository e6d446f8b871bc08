#pragma once

namespace ExternalCommunications
{

// The terminal's owner of the network link (modem, Ethernet or Wi-Fi bearer). The service
// clients only forward to it; the host keeps it alive as long as any client holding it.
class IExternalCommunicationsManager
{
public:
    virtual ~IExternalCommunicationsManager() = default;

    // Brings up the link for the gateway's transaction services.
    virtual bool connect() = 0;
    // Brings up the link for the bulk upload services (logs, prognostics).
    virtual bool connectForUpload() = 0;
    virtual void disconnect() = 0;
    // Told after a request finally failed, so the host can count failures or switch bearer.
    virtual void reportFailure(int reason) = 0;
};

} // namespace ExternalCommunications
