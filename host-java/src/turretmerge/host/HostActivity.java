package turretmerge.host;

/** Stands in for the host's current activity on the desktop. */
public final class HostActivity {
    /** The activity the game calls inisdk on. */
    public static final HostActivity currentActivity = new HostActivity();

    private HostActivity() {}

    /** Starts the SDK; the app information follows. */
    public void inisdk() {
        HostCore.inisdk();
    }
}
