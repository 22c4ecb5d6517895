package pers.study.android2vexa;

import turretmerge.host.HostCore;

/** The game's way into the host: listener registration and messages from the game. */
public class Helper {
    public Helper() {}

    /** The host keeps the listener after this helper is dropped. */
    public void setAndroudForVexaListener(AndroidSendMessageToVexaListener listener) {
        HostCore.setListener(listener);
    }

    /** One JSON message text from the game ("OpenGameUrl", "showRewardAd"). */
    public static void getMessageFormVexa(String json) {
        HostCore.fromGame(json);
    }
}
