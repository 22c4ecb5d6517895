package turretmerge.engine;

import pers.study.android2vexa.AndroidSendMessageToVexaListener;

/**
 * The game's listener on the Java side. OnCallback is native: it only queues
 * the message for the inbox named by id; the engine drains that inbox on its
 * main thread, whatever thread the host calls from.
 */
public final class JniHostListener implements AndroidSendMessageToVexaListener {
    private final long id;

    public JniHostListener(long id) {
        this.id = id;
    }

    @Override
    public native void OnCallback(String json);
}
