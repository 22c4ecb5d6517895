package com.tovr.gamebox.ad;

import java.io.IOException;
import turretmerge.host.HostCore;

/** Requests the game relays through the host to its user and game services. */
public class AdHttpRequest {
    private AdHttpRequest() {}

    /** Posts to the user service; the answer is logged and kept by the host. */
    public static void requestByPostAndEntryUser(String path, String json) {
        HostCore.postUser(path, json);
    }

    /** Posts to the game service and returns the answer text. */
    public static String requestByPostAndEntryGame(String path, String json)
            throws IOException, InterruptedException {
        return HostCore.postGame(path, json);
    }
}
